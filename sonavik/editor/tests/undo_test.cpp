// Undo and redo in Sonavik's window: each step the pupil makes, taken back and made again, leaves
// every field, slider, caption, place and the next sound exactly as they were; a run of keys on
// one control is one step; the commands name their step and wait while a sound plays.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/program_window.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "sonavik/editor/tform1.h"

using gui::testing::findOrFail;
using sonavik::editor::TForm1;

namespace {

using Bytes = std::vector<std::uint8_t>;

// What the window shows and would play: every named control's text, value, check, look, place
// and visibility, the state behind them, and the bytes "SPIL!" would play now.
struct Shown {
    // One line for each named control, in the order findChildren gives them, so a control added,
    // removed or reordered shows up as a difference too.
    QStringList controls;
    sonavik::SynthState state;
    // Stays empty when the form has no melody image to give, so two moments without a playable
    // melody compare equal here.
    Bytes nextSound;
};

// Walks the form's children and not the desktop window's, so the texts of the undo and redo
// commands, which change with each step, stay out of the comparison.
Shown shownBy(TForm1& form) {
    Shown shown;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The last three strings go into one arg call, so a percent sign followed by a digit in an
        // accessible text is not taken for a place marker. isVisibleTo asks about the control
        // within the form, whether or not the form itself is on screen.
        QString line = QStringLiteral("%1 %2,%3 %4x%5 %6 «%7» «%8»")
                           .arg(w->objectName())
                           .arg(w->x())
                           .arg(w->y())
                           .arg(w->width())
                           .arg(w->height())
                           .arg(w->isVisibleTo(&form) ? "shown" : "hidden", w->accessibleName(),
                                w->accessibleDescription());
        // The base colour is part of the line because it is what tells an applied spectrum line
        // from one being typed, even where the text is the same.
        if (const auto* edit = qobject_cast<const QLineEdit*>(w))
            line += QStringLiteral(" text «%1» on %2")
                        .arg(edit->text(), edit->palette().color(QPalette::Base).name());
        if (const auto* slider = qobject_cast<const QScrollBar*>(w))
            line += QStringLiteral(" at %1 of %2 ... %3")
                        .arg(slider->value())
                        .arg(slider->minimum())
                        .arg(slider->maximum());
        // QAbstractButton covers the push buttons and the radio buttons alike. The captions matter
        // as much as the checks, since a fold button shows its state only by its text.
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            line += QStringLiteral(" «%1» %2").arg(button->text(), button->isChecked() ? "on" : "");
        if (const auto* label = qobject_cast<const QLabel*>(w))
            line += QStringLiteral(" «%1»").arg(label->text());
        if (const auto* box = qobject_cast<const QGroupBox*>(w))
            line += QStringLiteral(" «%1»").arg(box->title());
        shown.controls << line;
    }
    shown.state = form.state();
    if (auto image = form.nextMelodyImage())
        shown.nextSound = std::move(*image);
    return shown;
}

// A Sonavik window in its desktop window with its menus, its sounds recorded.
struct Window {
    // Declared before the shell, whose initializer uses it; members are initialized in the order
    // of their declaration.
    TForm1* form = new TForm1;
    app::ProgramWindow shell{form};
    gui::testing::MessageRecorder messages;
    // Runs inside the player's call, after played has been counted up, so a test can look at the
    // window in the middle of a sound. Left empty, it is skipped.
    std::function<void()> whilePlaying;
    int played = 0;

    Window() {
        form->addMenus(shell);
        messages.attach(form->messages());
        // Takes the place of the player the form made for itself in its constructor, so what the
        // form plays is counted here and goes to no sound device.
        form->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([this](std::span<const std::uint8_t>) {
                ++played;
                if (whilePlaying)
                    whilePlaying();
            }));
        shell.show();
    }
    template <typename T>
    T* find(const QString& name) const {
        return findOrFail<T>(form, name);
    }
    QAction* undo() const { return findOrFail<QAction>(&shell, QStringLiteral("undo")); }
    QAction* redo() const { return findOrFail<QAction>(&shell, QStringLiteral("redo")); }
    void click(const QString& name) const { find<QAbstractButton>(name)->click(); }
    // Keys on a control that has the focus, as the pupil presses them.
    void keys(const QString& name, Qt::Key key, int times) const {
        // Looked up as a plain QWidget, so the same helper serves sliders and fields. Moving the
        // focus here is also what ends a run on the control that had it before.
        QWidget* control = find<QWidget>(name);
        control->setFocus();
        for (int i = 0; i < times; ++i)
            QTest::keyClick(control, key);
    }
    // The selection makes the first key replace the old text. The form then sees every character
    // as a change: "330" arrives as "3", "33" and "330", and must still end as a single step.
    void type(const QString& name, const QString& text) const {
        auto* field = find<QLineEdit>(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

// The steps that prepare makes stay on the undo stack; the test counts from where they end.
struct StepCase {
    const char* name;
    std::function<void(Window&)> prepare;  // what comes before the step
    std::function<void(Window&)> step;     // the one step
    // The whole caption expected on the undo command after the step, not just the step's name.
    QString undoText;
};

class UndoTest : public QObject {
    Q_OBJECT

    static QList<StepCase> steps() {
        const auto nothing = [](Window&) {};
        return {
            {"a run of arrow keys on a partial slider", nothing,
             [](Window& w) { w.keys("pt31", Qt::Key_Up, 3); }, "Fortryd deltone 3, sinus"},
            {"a preset", nothing, [](Window& w) { w.click("btnSavtak"); }, "Fortryd savtak"},
            {"a typed spectrum line applied",
             [](Window& w) { w.type("datafelt", "{50,50,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0}"); },
             [](Window& w) { w.click("DataInd"); }, "Fortryd indlæs data"},
            {"a spectrum line typed", nothing, [](Window& w) { w.type("datafelt", "{1,0}"); },
             "Fortryd deltonernes data"},
            {"the partials folded out", nothing, [](Window& w) { w.click("PtStor"); },
             "Fortryd fold ud: Partialtoner - grundtone/overtoner"},
            {"the partials folded in after a slider moved",
             [](Window& w) {
                 // Leaves two steps behind, the unfolding and the slider run. Taking back the fold
                 // that follows must stop at the moved slider and not reach either of them.
                 w.click("PtStor");
                 w.keys("pt11", Qt::Key_Down, 20);
             },
             [](Window& w) { w.click("PtStor"); },
             "Fortryd fold ind: Partialtoner - grundtone/overtoner"},
            {"the melody folded out with twenty notes",
             [](Window& w) { w.find<QScrollBar>("SBAntalToner")->setValue(1); },
             [](Window& w) { w.click("MelodiStor"); }, "Fortryd fold ud: Toner/melodi"},
            {"a rate click", nothing, [](Window& w) { w.click("BtSamplerate"); },
             "Fortryd samplerate"},
            {"a note's frequency typed", nothing, [](Window& w) { w.type("EDtoneF1", "330"); },
             "Fortryd tone 1, frekvens i Hz"},
            {"a run of arrow keys on the count slider", nothing,
             [](Window& w) { w.keys("SBAntalToner", Qt::Key_Up, 4); }, "Fortryd antal toner"},
            {"the count slider with the melody folded out, rows scrolled",
             [](Window& w) {
                 w.click("MelodiStor");
                 w.find<QScrollBar>("SBAntalToner")->setValue(1);
                 // Scrolling makes no step of its own, yet it moves the rows. Undoing the count
                 // change must bring back the rows as scrolled here, since the comparison includes
                 // every field's place.
                 w.find<QScrollBar>("SBToner")->setValue(3);
             },
             [](Window& w) { w.keys("SBAntalToner", Qt::Key_Down, 5); }, "Fortryd antal toner"},
            {"the volume", nothing, [](Window& w) { w.keys("SbVolReg", Qt::Key_Right, 7); },
             "Fortryd volumen i procent"},
            {"the vibrato mode", [](Window& w) { w.click("FrekvensStor"); },
             [](Window& w) { w.click("RbMode1"); }, "Fortryd vibrato med konstant dybde"},
            {"the vibrato view", nothing, [](Window& w) { w.click("btFS"); },
             "Fortryd skift frekvensmodulation"},
            {"an envelope time typed after a play",
             [](Window& w) {
                 w.type("EdModulationsFrekvens", "5");
                 w.type("EdModulationsdybde", "0.5");
                 // The press only starts the timer, and the melody comes some ticks later, so the
                 // case waits until the player has been called before the envelope step begins.
                 w.click("LydMS2");
                 QTRY_COMPARE(w.played, 1);
             },
             [](Window& w) { w.type("EdHyT1", "120"); }, "Fortryd attack-tid i ms"},
        };
    }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    // A row carries only an index, as a StepCase with its functions would have to be made known to
    // Qt's meta-type system first. The test calls steps() again and gets the same cases in the
    // same order.
    void everyStepUndoneAndRedone_data() {
        QTest::addColumn<int>("step");
        const QList<StepCase> all = steps();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }
    // Each step, taken back and made again, and exactly one step on the stack for it.
    void everyStepUndoneAndRedone() {
        QFETCH(int, step);
        {
            // Copied, because the list that steps() returns is gone at the end of this statement.
            const StepCase c = steps()[step];
            Window w;
            c.prepare(w);
            // The index counts the steps now in force, so the preparation's own steps are left out
            // of the comparison below.
            const int stepsBefore = w.form->undoStack().index();
            const Shown before = shownBy(*w.form);
            c.step(w);
            const Shown after = shownBy(*w.form);
            // A step that changed nothing visible would pass the undo checks without proving
            // anything, so the change itself is checked first.
            QVERIFY2(after.controls != before.controls, c.name);
            QCOMPARE(w.form->undoStack().index(), stepsBefore + 1);
            QCOMPARE(w.undo()->text(), c.undoText);
            // Checked before the trigger, because triggering a disabled action does nothing and
            // the failure would then show up only as a puzzling difference below.
            QVERIFY(w.undo()->isEnabled());

            w.undo()->trigger();
            const Shown undone = shownBy(*w.form);
            // Comparing the lists with QCOMPARE reports the first line that differs, and that line
            // begins with the control's name.
            QCOMPARE(undone.controls, before.controls);
            QVERIFY2(undone.state == before.state, c.name);
            QVERIFY2(undone.nextSound == before.nextSound, c.name);

            w.redo()->trigger();
            const Shown redone = shownBy(*w.form);
            QCOMPARE(redone.controls, after.controls);
            QVERIFY2(redone.state == after.state, c.name);
            QVERIFY2(redone.nextSound == after.nextSound, c.name);
            QVERIFY2(w.messages.messages().empty(), c.name);
        }
    }

    // Steps on two controls never merge; a control left and come back to starts a new step, and
    // a run brought back to where it began leaves no step.
    void runsEndWhereTheControlChanges() {
        Window w;
        QUndoStack& stack = w.form->undoStack();
        // Two keys on pt31, one on pt41 and one on pt31 again give three steps: the second visit
        // to pt31 does not join the first.
        w.keys("pt31", Qt::Key_Up, 2);
        w.keys("pt41", Qt::Key_Up, 1);
        w.keys("pt31", Qt::Key_Up, 1);
        QCOMPARE(stack.count(), 3);
        w.keys("pt51", Qt::Key_Up, 2);
        // The focus is still on pt51, so these two keys continue its run: two up and two down end
        // at the starting value, and the count stays at 3.
        QTest::keyClick(w.find<QWidget>("pt51"), Qt::Key_Down);
        QTest::keyClick(w.find<QWidget>("pt51"), Qt::Key_Down);
        QCOMPARE(stack.count(), 3);
        for (int i = 0; i < 3; ++i)
            w.undo()->trigger();
        QCOMPARE(w.find<QScrollBar>("pt31")->value(), 0);
        QCOMPARE(w.find<QScrollBar>("pt41")->value(), 0);
        QCOMPARE(w.undo()->isEnabled(), false);
        // With all three steps taken back, the next one to redo is the oldest, the first run on
        // pt31.
        QCOMPARE(w.redo()->text(), QStringLiteral("Gentag deltone 3, sinus"));
    }

    // While a melody plays neither command can be chosen; a file opened starts afresh.
    void notDuringASoundNorBackPastAFile() {
        Window w;
        w.click("btnSavtak");
        // Starts as true, so the check after the sound passes only if the hook ran and found the
        // command disabled.
        bool undoDuringSound = true;
        w.whilePlaying = [&] { undoDuringSound = w.undo()->isEnabled(); };
        w.click("LydMS2");
        QTRY_COMPARE(w.played, 1);
        QCOMPARE(undoDuringSound, false);
        QVERIFY(w.undo()->isEnabled());

        // The step from the preset is still on the stack here, so a disabled undo command after
        // applyInstrument shows that opening an instrument drops the earlier steps.
        formats::SonavikInstrument instrument = w.form->instrument();
        instrument.volume = 300;
        w.form->applyInstrument(instrument);
        QCOMPARE(w.undo()->isEnabled(), false);
        QCOMPARE(w.find<QScrollBar>("SbVolReg")->value(), 300);
    }
};

}  // namespace

// The moc include below is needed because UndoTest, a Q_OBJECT class, is defined in this source
// file and not in a header.
QTEST_MAIN(UndoTest)
#include "undo_test.moc"
