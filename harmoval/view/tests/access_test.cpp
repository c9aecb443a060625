// Harmoval's window for a pupil who works it with a screen reader and the keyboard alone: the
// accessible names of its controls, which follow the tuning at once, and keyboard-only walks
// through the lattice, the hand tuning and the lessons, with no mouse event at all.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <memory>

#include "gui/look.h"
#include "gui/testing/accessible_text.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/keys.h"
#include "gui/testing/message_recorder.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"

using gui::testing::accessibleName;
using gui::testing::key;
using gui::testing::tabTo;
using harmoval::NodeShape;
using harmoval::TForm1;

namespace {

// What lbStemning shows once a slider has been moved by hand, whatever preset stood there before.
const QString kOwnTuning = QStringLiteral("Din Egen Stemning!");
// The caption names the arrangement a press leads to, so this text means the fifth arrangement is
// the one shown.
const QString kVisKromatisk = QStringLiteral("vis i KROMATISK opstilling");

}  // namespace

// Qt Test runs init() before and cleanup() after every test function and every data row, so each
// starts from a fresh window in its opening tuning and no test may count on what another left
// behind.
class AccessTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> window_;
    gui::testing::MessageRecorder messages_;
    // Counts every image handed to the player, whatever it holds; init() sets it back to 0.
    int chordsPlayed_ = 0;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_.get(), name);
    }
    NodeShape* node(int column, int row) const {
        // Column and row are joined without a separator: node(13, 0) looks for "knap130". This
        // stays unambiguous because the row is a single digit, 0 for the root, 1 for the third and
        // 2 for the fifth.
        return find<NodeShape>(QStringLiteral("knap%1%2").arg(column).arg(row));
    }
    // k is the tone's place in the chromatic scale with C as 1, so 5 is E, 7 is F# and 9 is G#. C
    // is fixed, so the sliders asked for run from 2 to 12.
    QScrollBar* slider(int k) const { return find<QScrollBar>(QStringLiteral("sb%1").arg(k)); }

  private slots:
    // Runs once, before the first init(), so that each window is built with the look already in
    // place.
    void initTestCase() { gui::style::applyApplicationLook(); }

    void init() {
        // The expected names are written with a decimal comma, so the locale must be set before
        // the window makes its texts.
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        messages_.clear();
        chordsPlayed_ = 0;
        window_ = std::make_unique<TForm1>();
        // The recorder outlives the window, so it is attached anew to each one.
        messages_.attach(window_->messages());
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t>) { ++chordsPlayed_; }));
        window_->show();
        window_->activateWindow();
        // QApplication::focusWidget() answers only for an active window, and the tests below lean
        // on it throughout.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Polls instead of comparing at once, since the caption may need the event loop to run
        // before it is there.
        QTRY_COMPARE(find<QPushButton>(QStringLiteral("kromkvint"))->text(), kVisKromatisk);
    }
    void cleanup() { window_.reset(); }

    // ------------------------------------------------------------------ names

    void sliderNamesSayTheDeviationFromEqualTemperament_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        // Twenty slider steps make a cent and a higher position is a lower tone: 273 / 20 = 13.65
        // cents under, -20 is 1 cent over.
        QTest::newRow("lower") << 273 << QStringLiteral("E: 13,65 cent under ligesvævende");
        QTest::newRow("higher") << -20 << QStringLiteral("E: 1 cent over ligesvævende");
        // Zero has a wording of its own, without a figure.
        QTest::newRow("equal") << 0 << QStringLiteral("E: ligesvævende");
        QTest::newRow("far") << -600 << QStringLiteral("E: 30 cent over ligesvævende");
    }
    void sliderNamesSayTheDeviationFromEqualTemperament() {
        QFETCH(int, position);
        QFETCH(QString, name);
        slider(5)->setValue(position);
        // The name is read with no event loop in between, so it must change within setValue()
        // itself.
        QCOMPARE(accessibleName(slider(5)), name);
    }

    void everySliderHasANameOfItsOwn() {
        QSet<QString> names;
        for (int k = 2; k <= 12; ++k) {
            const QString name = accessibleName(slider(k));
            QVERIFY2(!name.isEmpty(), qPrintable(slider(k)->objectName()));
            names.insert(name);
        }
        // The set folds equal names together, so 11 entries for the 11 sliders prove that no two
        // share a name.
        QCOMPARE(names.size(), 11);
        // Pythagorean at the start: F# a twelfth of the comma over equal temperament.
        QCOMPARE(accessibleName(slider(7)), QStringLiteral("F#: 11,8 cent over ligesvævende"));
    }

    void nodeNamesCarryTheTipsFiguresAndFollowHandTuning() {
        NodeShape* e = node(1, harmoval::kThirdRow);
        // Keeps what follows the first ": ", since name and tooltip may open differently and only
        // their figures must agree. A text without that separator gives an empty string.
        const auto figuresOf = [](const QString& text) {
            return text.section(QStringLiteral(": "), 1);
        };
        QVERIFY(accessibleName(e).startsWith(QStringLiteral("E, tertsrækken: ")));
        QCOMPARE(figuresOf(accessibleName(e)), figuresOf(e->toolTip()));
        const QString before = accessibleName(e);
        slider(5)->setValue(slider(5)->value() + 40);  // E two cents lower
        QVERIFY(accessibleName(e) != before);
        QCOMPARE(figuresOf(accessibleName(e)), figuresOf(e->toolTip()));
        // The fifth D-A and the root of D, and the fixed C's nodes.
        QVERIFY(accessibleName(node(3, harmoval::kFifthRow))
                    .startsWith(QStringLiteral("A, kvintrækken: ")));
        QVERIFY(accessibleName(node(3, harmoval::kRootRow))
                    .startsWith(QStringLiteral("D, grundtonerækken: ")));
        QCOMPARE(accessibleName(node(1, harmoval::kRootRow)),
                 QStringLiteral("C, grundtonerækken: ligger fast"));
        // Columns 1 and 13 are both C, so the upper one needs the octave in its name to be told
        // apart.
        QCOMPARE(accessibleName(node(13, harmoval::kRootRow)),
                 QStringLiteral("C, grundtonerækken, oktaven over: ligger fast"));
    }

    void nodesAreButtonsWithAPressAction() {
        // Qt owns the interface returned here; it must not be deleted.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(node(5, 1));
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // Goes the way a screen reader does, with neither a mouse nor a key event, and must end in
        // the same selection and focus as a click.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(window_->selectedColumn(), 5);
        QCOMPARE(window_->selectedRow(), 1);
        // Column 5 is E and a major third is four semitones, so 5 + 4 = 9 gives the slider.
        QCOMPARE(QApplication::focusWidget(), slider(9));  // the third of E is G#
    }

    void keyAndLessonButtonsAreNamedByWhatTheyDo() {
        QCOMPARE(accessibleName(find<QRadioButton>(QStringLiteral("sp1"))),
                 QStringLiteral("Toneart C"));
        QCOMPARE(accessibleName(find<QRadioButton>(QStringLiteral("sp11"))),
                 QStringLiteral("Toneart Bb"));
        QCOMPARE(accessibleName(find<QRadioButton>(QStringLiteral("sp13"))),
                 QStringLiteral("Toneart C, oktaven over"));
        QCOMPARE(accessibleName(find<QPushButton>(QStringLiteral("BitBtn1"))),
                 QStringLiteral("Hør en ren treklang og treklangen i den aktuelle stemning"));
        QCOMPARE(accessibleName(find<QPushButton>(QStringLiteral("BitBtn3"))),
                 QStringLiteral("Hør en firstemmig sats med mere kromatik i den valgte toneart"));
    }

    // ------------------------------------------------------------------ the keyboard alone

    void aNodeIsChosenAndTunedFromTheKeyboard() {
        // Tab reaches the lattice at the fixed C's root, with its focus frame.
        tabTo([](QWidget* w) { return qobject_cast<NodeShape*>(w) != nullptr; });
        QCOMPARE(QApplication::focusWidget(), node(1, harmoval::kRootRow));
        // In the fifth arrangement the slot right of C holds G; up from G's root is its third H.
        key(Qt::Key_Right);
        // Columns keep their chromatic numbers in both arrangements: G is 1 + 7 = 8, though it
        // stands next to C here.
        QCOMPARE(QApplication::focusWidget(), node(8, harmoval::kRootRow));
        key(Qt::Key_Left);
        key(Qt::Key_Left);  // at the edge it stays
        QCOMPARE(QApplication::focusWidget(), node(1, harmoval::kRootRow));
        key(Qt::Key_Up);
        NodeShape* e = node(1, harmoval::kThirdRow);
        QCOMPARE(QApplication::focusWidget(), e);
        // Space chooses it as a click does: E's slider takes the arrow keys.
        key(Qt::Key_Space);
        QCOMPARE(window_->selectedColumn(), 1);
        QCOMPARE(window_->selectedRow(), 1);
        QCOMPARE(e->penWidth(), harmoval::kSelectedPenWidth);
        QCOMPARE(QApplication::focusWidget(), slider(5));
        const int position = slider(5)->value();
        const QString name = accessibleName(e);
        // Down adds one step, which lowers E by a twentieth of a cent; even so small a change must
        // reach the label and the node's name.
        key(Qt::Key_Down);
        QCOMPARE(slider(5)->value(), position + 1);
        QCOMPARE(find<QLabel>(QStringLiteral("lbStemning"))->text(), kOwnTuning);
        QVERIFY(accessibleName(e) != name);
        // Esc goes back to the node; Enter chooses another, the fixed C says why it is not.
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), e);
        // From E's node this leads back down to C's root, which cannot be tuned, so Enter brings
        // exactly one message.
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QCOMPARE(messages_.messages().size(), std::size_t{1});
        QVERIFY(messages_.messages()[0].text.startsWith(QStringLiteral("Den hvide er tonen C")));
    }

    void theArrowsFollowTheChromaticArrangement() {
        tabTo([](QWidget* w) { return w->objectName() == QStringLiteral("kromkvint"); });
        key(Qt::Key_Space);
        QCOMPARE(find<QPushButton>(QStringLiteral("kromkvint"))->text(),
                 QStringLiteral("vis i KVINT-opstilling"));
        tabTo([](QWidget* w) { return qobject_cast<NodeShape*>(w) != nullptr; });
        key(Qt::Key_Right);
        // The same key that led to column 8 in the fifth arrangement now leads to column 2, the
        // next semitone.
        QCOMPARE(QApplication::focusWidget(), node(2, harmoval::kRootRow));
    }

    void eachLessonStartsFromTheKeyboard_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("triad") << QStringLiteral("BitBtn1");
        QTest::newRow("chorale") << QStringLiteral("BitBtn2");
        QTest::newRow("jazz chorale") << QStringLiteral("BitBtn3");
    }
    void eachLessonStartsFromTheKeyboard() {
        QFETCH(QString, button);
        tabTo([&](QWidget* w) { return w->objectName() == button; });
        key(Qt::Key_Space);
        auto* timer = find<QTimer>(QStringLiteral("Timer3"));
        // The lesson is driven by this timer, so it must be running as soon as the key is handled;
        // the first sound comes later and is waited for, up to five seconds.
        QVERIFY(timer->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(chordsPlayed_ > 0, 5000);
    }
};

// Supplies main() with the QApplication the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AccessTest)
#include "access_test.moc"
