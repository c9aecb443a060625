// The lattice alone, on a bare window: where placing a column at a slot puts its nodes, labels and
// key button, in the chromatic arrangement and in the fifth arrangement and back.
#include "harmoval/view/lattice.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "gui/look.h"
#include "gui/widgets.h"
#include "harmoval/view/lattice_shapes.h"

using harmoval::fifthArrangementSlot;
using harmoval::kFifthRow;
using harmoval::kFirstColumn;
using harmoval::kLastColumn;
using harmoval::kRootRow;
using harmoval::kThirdRow;
using harmoval::Lattice;
using harmoval::slotCentre;

class LatticeTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QWidget> window_;
    QFrame* panel_ = nullptr;
    Lattice lattice_;

    // Every control that moves with the columns.
    QList<QWidget*> controlsOf(int column) const {
        QList<QWidget*> controls;
        for (int row = kRootRow; row <= kFifthRow; ++row)
            controls << lattice_.node(column, row);
        controls << lattice_.nameLabel(column) << lattice_.valueLabel(column)
                 << lattice_.keyButton(column);
        return controls;
    }
    QMap<QWidget*, QRect> geometries() const {
        QMap<QWidget*, QRect> all;
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            for (QWidget* w : controlsOf(c))
                all[w] = w->geometry();
            for (int row = kThirdRow; row <= kFifthRow; ++row)
                all[lattice_.rail(c, row)] = lattice_.rail(c, row)->geometry();
        }
        return all;
    }
    int leftInWindow(const QWidget* w) const { return w->mapTo(window_.get(), QPoint(0, 0)).x(); }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    // The window's stacking: shapes, key buttons, then the readout panel with the labels. Each
    // column's name and value have a width of their own (some odd, so halves occur), and no two
    // partners have the same, so a column centred by the wrong column's widths stands elsewhere.
    void init() {
        window_ = std::make_unique<QWidget>();
        window_->resize(894, 548);
        lattice_ = Lattice();
        lattice_.createShapes(window_.get());
        lattice_.createReferenceLines(window_.get());
        lattice_.createKeyButtons(window_.get(), new QButtonGroup(window_.get()));
        panel_ = new QFrame(window_.get());
        panel_->setGeometry(120, 360, 545, 169);
        lattice_.createColumnLabels(panel_);
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            gui::setCaption(lattice_.nameLabel(c), QString(c, QLatin1Char('m')));
            gui::setCaption(lattice_.valueLabel(c), QString(14 - c, QLatin1Char('1')));
        }
        for (int e = 2; e <= 12; e += 2) {
            const int p = fifthArrangementSlot(e);
            QVERIFY(lattice_.nameLabel(e)->width() != lattice_.nameLabel(p)->width());
            QVERIFY(lattice_.valueLabel(e)->width() != lattice_.valueLabel(p)->width());
        }
        lattice_.placeHome();
    }
    void cleanup() { window_.reset(); }

    // Each column at its own slot: the nodes over the middle of the slot's rails, the labels
    // centred on the slot's centre, the key button 4 pixels right of the name, without a caption.
    void homeLayout() {
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            const int x = slotCentre(c);
            for (int row = kThirdRow; row <= kFifthRow; ++row)
                QCOMPARE(lattice_.rail(c, row)->x(), x);
            for (int row = kRootRow; row <= kFifthRow; ++row) {
                const auto* node = lattice_.node(c, row);
                const auto* rail = lattice_.rail(c, kThirdRow);
                // Twice the centres, so that half pixels compare exactly.
                QVERIFY(qAbs(2 * node->x() + node->width() - (2 * rail->x() + rail->width())) <= 1);
            }
            const QLabel* name = lattice_.nameLabel(c);
            const QLabel* value = lattice_.valueLabel(c);
            QCOMPARE(leftInWindow(name), gui::centredLeft(x, name->width()));
            QCOMPARE(leftInWindow(value), gui::centredLeft(x, value->width()));
            QCOMPARE(name->y(), harmoval::kNameLabelTop);
            const QRadioButton* key = lattice_.keyButton(c);
            QCOMPARE(key->pos(), QPoint(leftInWindow(name) + 4, 300));
            QVERIFY(key->text().isEmpty());
        }
    }

    // In the fifth arrangement each even column stands exactly where its partner stands in the
    // chromatic one, node for node and label for label; the odd columns stay; the rail of H's
    // fifth moves onto the fixed C's (hidden) one. Back in the chromatic arrangement everything
    // stands where it stood.
    void fifthArrangementAndBack() {
        const QMap<QWidget*, QRect> home = geometries();
        lattice_.arrangeInFifths();
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            const int slot = fifthArrangementSlot(c);
            QCOMPARE(slot != c, c % 2 == 0 && c <= 12);
            const QList<QWidget*> mine = controlsOf(c);
            const QList<QWidget*> homeOfSlot = controlsOf(slot);
            for (int i = 0; i < mine.size(); ++i) {
                const QString what = mine[i]->objectName();
                QVERIFY2(mine[i]->x() == home[homeOfSlot[i]].x(), qPrintable(what));
                QVERIFY2(mine[i]->y() == home[mine[i]].y(), qPrintable(what));
            }
            for (int row = kThirdRow; row <= kFifthRow; ++row) {
                const bool hFifth = c == 12 && row == kFifthRow;
                const int expected = hFifth ? home[lattice_.rail(6, kFifthRow)].x()
                                            : home[lattice_.rail(c, row)].x();
                QCOMPARE(lattice_.rail(c, row)->x(), expected);
            }
        }
        lattice_.arrangeChromatically();
        QVERIFY(geometries() == home);
    }
};

QTEST_MAIN(LatticeTest)
#include "lattice_test.moc"
