// The ear training beside Harmoval's lessons, through the window: a second temperament's outlines
// and tooltip lines.
#include "harmoval/view/ear_training.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "harmoval/model/comparison.h"
#include "harmoval/view/comparison_outlines.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"

using harmoval::ComparisonOutlines;
using harmoval::NodeShape;
using harmoval::Preset;
using harmoval::TForm1;

class EarTrainingTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    NodeShape* node(int column, int row) const {
        return find<NodeShape>(QStringLiteral("knap%1%2").arg(column).arg(row));
    }
    ComparisonOutlines& outlines() const { return window_->earTraining().outlines(); }

    // Every outline at the compared preset's node tops, as the model computes them, and at the
    // Left and size of the current node of its column and row.
    void verifyOutlines(Preset preset) {
        const harmoval::TuningState other = harmoval::presetTuning(preset);
        for (int c = 1; c <= 13; ++c) {
            const QRect third = outlines().outlineRect(c, 1);
            const QRect fifth = outlines().outlineRect(c, 2);
            QCOMPARE(third.top(), harmoval::thirdNodeTop(other.thirdCents[c]));
            QCOMPARE(fifth.top(), harmoval::fifthNodeTop(other.fifthCents[c]));
            QCOMPARE(third.left(), node(c, 1)->x());
            QCOMPARE(fifth.left(), node(c, 2)->x());
            QCOMPARE(third.size(), node(c, 1)->size());
            // Inside the widget that draws them, so none is cut off.
            QVERIFY(outlines().geometry().contains(third));
            QVERIFY(outlines().geometry().contains(fifth));
        }
    }

    // What a click at a point of the window reaches.
    QWidget* hit(QPoint p) const { return window_->childAt(p); }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    void init() {
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        window_ = std::make_unique<TForm1>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTRY_COMPARE(find<QPushButton>(QStringLiteral("kromkvint"))->text(),
                     QStringLiteral("vis i KROMATISK opstilling"));
    }
    void cleanup() { window_.reset(); }

    void outlinesStandAtTheComparedPresetsHeightsInBothArrangements() {
        for (const Preset preset : harmoval::kAllPresets) {
            window_->earTraining().compareWith(preset);
            QCOMPARE(window_->earTraining().compared(), std::optional<Preset>(preset));
            verifyOutlines(preset);  // the fifth arrangement
            find<QPushButton>(QStringLiteral("kromkvint"))->click();
            verifyOutlines(preset);  // the chromatic one
            find<QPushButton>(QStringLiteral("kromkvint"))->click();
        }
        // The current tuning changes; the outlines stay where the compared preset puts them.
        find<QPushButton>(QStringLiteral("lige"))->click();
        verifyOutlines(Preset::lige);
        window_->earTraining().compareWith(Preset::ren);
        verifyOutlines(Preset::ren);
    }

    void outlinesLieUnderTheNodesAndTakeNoClicks() {
        // Pythagorean against just intonation: the thirds stand far apart.
        window_->earTraining().compareWith(Preset::ren);
        const QObjectList& children = window_->children();
        const auto stackIndex = [&](const QObject* o) { return children.indexOf(o); };
        for (int c = 1; c <= 13; ++c) {
            for (int row = 0; row <= 2; ++row) {
                NodeShape* n = node(c, row);
                QVERIFY(stackIndex(&outlines()) < stackIndex(n));
                QCOMPARE(hit(n->geometry().center()), n);
            }
            for (const int row : {1, 2}) {
                // The middle of the outline reaches whatever lies below it, never the outlines.
                QVERIFY(hit(outlines().outlineRect(c, row).center()) != &outlines());
            }
        }
        QVERIFY(stackIndex(&outlines()) >
                stackIndex(find<harmoval::RailShape>(QStringLiteral("linie132"))));
        // A press on a node selects it as before, with the outlines shown.
        NodeShape* e = node(1, 1);  // the third above C: E
        QWidget* reached = hit(e->geometry().center());
        QCOMPARE(reached, e);
        QTest::mousePress(reached, Qt::LeftButton, Qt::NoModifier, QPoint(12, 8));
        QCOMPARE(window_->selectedColumn(), 1);
        QCOMPARE(window_->selectedRow(), 1);
        QCOMPARE(e->penWidth(), 5);
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(QStringLiteral("sb5")));
    }

    void tooltipsTellTheDifferenceAndIngenRemovesEverything() {
        const QString thirdOfC = node(1, 1)->toolTip();
        const QString fifthOfD = node(3, 2)->toolTip();
        QVERIFY(!thirdOfC.contains(QLatin1Char('\n')));
        window_->earTraining().compareWith(Preset::ren);
        // Pythagorean against just: C-E 407.8 against 386.3 cents, D-A 701.75 against 680.45.
        const harmoval::TuningState now = window_->tuning();
        const harmoval::TuningState ren = harmoval::presetTuning(Preset::ren);
        const auto line = [](long double difference) {
            return QString::fromStdString(
                harmoval::comparisonTipText("Ren stemning", difference, ","));
        };
        QCOMPARE(node(1, 1)->toolTip(),
                 thirdOfC + "\n" +
                     line(static_cast<long double>(now.thirdCents[1]) - ren.thirdCents[1]));
        QVERIFY(node(1, 1)->toolTip().endsWith(QStringLiteral("21,5 cent større")));
        QVERIFY(node(3, 2)->toolTip().endsWith(QStringLiteral("21,3 cent større")));
        // The fixed C keeps its own tooltip.
        QCOMPARE(node(6, 2)->toolTip(), QStringLiteral("Dette er tonen c. Den ligger fast!"));
        // The same temperament as the current one: no difference anywhere.
        find<QPushButton>(QStringLiteral("ren"))->click();
        QVERIFY(node(1, 1)->toolTip().endsWith(
            QStringLiteral("I forhold til Ren stemning: den samme")));
        for (int c = 1; c <= 13; ++c)
            QCOMPARE(outlines().outlineRect(c, 1).top(), node(c, 1)->y());

        window_->earTraining().compareWith(std::nullopt);
        QCOMPARE(window_->earTraining().compared(), std::optional<Preset>());
        QVERIFY(!node(1, 1)->toolTip().contains(QLatin1Char('\n')));
        find<QPushButton>(QStringLiteral("pyt"))->click();
        QCOMPARE(node(1, 1)->toolTip(), thirdOfC);
        QCOMPARE(node(3, 2)->toolTip(), fifthOfD);
    }
};

QTEST_MAIN(EarTrainingTest)
#include "ear_training_test.moc"
