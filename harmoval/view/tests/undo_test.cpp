// Undo and redo in Harmoval's window, step by step as the pupil makes them: each step, undone,
// leaves every widget the window shows and the next lesson's sound exactly as before it, and
// redone, exactly as after it.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <span>
#include <vector>

#include "app/program_window.h"
#include "app/undo_menu.h"
#include "gui/look.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/lattice_shapes.h"
#include "harmoval/view/tform1.h"

using harmoval::NodeShape;
using harmoval::TForm1;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A twelve-note scale a few cents off equal temperament.
constexpr char kScale[] =
    "! prøve.scl\nEn prøve\n 12\n!\n 95.0\n 205.0\n 290.0\n 400.0\n 500.0\n 590.0\n 700.0\n"
    " 810.0\n 900.0\n 1000.0\n 1105.0\n 2/1\n";

// name() gives the colour as #rrggbb, so a failed comparison of two pictures shows which colour
// differs.
QString colourName(const QWidget* w) {
    return w->palette().color(QPalette::WindowText).name();
}

}  // namespace

// Each test, and each row of a data-driven one, runs between init() and cleanup() on a window of
// its own. The pattern is to take a picture with shown() and a sound with nextChord(), make a step
// with act(), and compare again after the menu's undo and redo.
class UndoTest : public QObject {
    Q_OBJECT

    TForm1* window_ = nullptr;
    std::unique_ptr<app::ProgramWindow> shell_;
    // It outlives the single window, so init() clears it before attaching it to the next one.
    gui::testing::MessageRecorder messages_;
    QTemporaryDir dir_;

    template <typename T>
    T* find(const QString& name) const {
        return gui::testing::findOrFail<T>(window_, name);
    }
    // Finds "undo" or "redo" by object name in the menu that carries the undo menu's caption. The
    // result is null before addMenus() has run, since that call creates the menu.
    QAction* command(const char* name) const {
        for (QAction* top : shell_->menuBar()->actions()) {
            if (top->menu() != nullptr && top->text() == app::UndoMenu::caption())
                return top->menu()->findChild<QAction*>(QString::fromLatin1(name));
        }
        return nullptr;
    }

    // Everything the window shows that a step may change, one line per field, so that a
    // difference names the field. DuHoer is left out: the lesson played between the pictures
    // writes it, and no step does; so is the focus, which follows the pupil's clicks.
    QStringList shown() const {
        QStringList fields;
        // Only the window's own children are taken, which are the pitch sliders. The accessible
        // name is compared as well as the value, because showSnapshot() moves the sliders with
        // their signals blocked and has to rename them itself.
        for (const QScrollBar* s : window_->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
            fields << QStringLiteral("%1 %2 «%3»")
                          .arg(s->objectName())
                          .arg(s->value())
                          .arg(s->accessibleName());
        for (const QLabel* l : window_->findChildren<QLabel*>()) {
            if (l->objectName() == QStringLiteral("DuHoer"))
                continue;
            // The geometry is relative to the label's own parent, so a label in Panel1 is measured
            // from the panel. It is part of the picture because the temperament's caption moves
            // sideways with its name.
            const QRect g = l->geometry();
            fields << QStringLiteral("%1 «%2» %3,%4 %5x%6 %7 %8px %9")
                          .arg(l->objectName(), l->text())
                          .arg(g.x())
                          .arg(g.y())
                          .arg(g.width())
                          .arg(g.height())
                          .arg(colourName(l))
                          .arg(l->font().pixelSize())
                          .arg(l->isVisibleTo(window_));
        }
        // The pen width tells which node is selected, so a selection that undo fails to restore
        // shows up here.
        for (const NodeShape* n : window_->findChildren<NodeShape*>()) {
            const QRect g = n->geometry();
            fields << QStringLiteral("%1 %2,%3 pen %4 «%5» «%6»")
                          .arg(n->objectName())
                          .arg(g.x())
                          .arg(g.y())
                          .arg(n->penWidth())
                          .arg(n->toolTip(), n->accessibleName());
        }
        for (const QRadioButton* r : window_->findChildren<QRadioButton*>())
            fields << QStringLiteral("%1 %2").arg(r->objectName()).arg(r->isChecked());
        // The arrangement switch's caption tells the lattice's arrangement, so this catches a step
        // that turns it by mistake.
        for (const QPushButton* b : window_->findChildren<QPushButton*>())
            fields << QStringLiteral("%1 «%2»").arg(b->objectName(), b->text());
        // The labels show formatted values; these are the numbers behind them. Seventeen
        // significant digits tell any two doubles apart, so undo must bring back the very same
        // value, not one that merely rounds alike. The arrays are read from index 1.
        const harmoval::TuningState& t = window_->tuning();
        for (int i = 1; i <= 25; ++i)
            fields << QStringLiteral("cents[%1] %2").arg(i).arg(t.cents[i], 0, 'g', 17);
        for (int c = 1; c <= 13; ++c)
            fields << QStringLiteral("intervals[%1] %2 %3")
                          .arg(c)
                          .arg(t.thirdCents[c], 0, 'g', 17)
                          .arg(t.fifthCents[c], 0, 'g', 17);
        const auto voices = window_->earTraining().heldVoices();
        fields << QStringLiteral("held %1 %2 %3").arg(voices[0]).arg(voices[1]).arg(voices[2]);
        return fields;
    }

    // The sound of the first lesson ("Hør en REN treklang ..."), played to its end.
    Bytes nextChord() {
        Bytes all;
        // A new player is put in at each call because its function writes to this call's own
        // buffer.
        window_->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [&](std::span<const std::uint8_t> image) {
                // A lesson may play several sounds. Their images are joined in playing order, so
                // comparing the bytes compares the whole lesson.
                all.insert(all.end(), image.begin(), image.end());
            }));
        // Arrow keys go to whatever has the focus, so listening must not move it. In the first row
        // "node:knap50" focuses E's slider, a lesson is played, and only then does "down:4" need
        // that focus.
        QWidget* focus = QApplication::focusWidget();
        find<QPushButton>(QStringLiteral("BitBtn1"))->click();
        // The lesson's timer is fired by hand, so the test need not wait for real ticks. The loop
        // ends when the lesson stops its timer; the limit of 100 keeps a lesson that never stops
        // it from hanging the test.
        auto* timer = find<QTimer>(QStringLiteral("Timer3"));
        for (int tick = 0; tick < 100 && timer->isActive(); ++tick)
            QMetaObject::invokeMethod(timer, "timeout");
        if (focus != nullptr)
            focus->setFocus(Qt::OtherFocusReason);
        return all;
    }

    // The focus is asked for again before each key, so a key that moves it sends the next one to
    // the new widget.
    void key(Qt::Key k, int times) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(QApplication::focusWidget(), k);
    }
    // A held drag of a slider's thumb by dy pixels, in small moves.
    void drag(QScrollBar* bar, int dy) {
        // The style decides where the thumb lies, from the range, the page step and the position.
        // The option is filled by hand because the scroll bar's own initStyleOption() is
        // protected.
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        option.singleStep = bar->singleStep();
        const QPoint from =
            bar->style()
                ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
                .center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        // With dy = 6 the pointer visits offsets 1 to 6 from the thumb's centre. The value may
        // change several times on the way, and all those changes must end up in one undo step.
        for (int i = 1; i <= dy; ++i)
            QTest::mouseMove(bar, from + QPoint(0, i));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, dy));
    }

    // Runs the actions of a row: "node:knap50" (a press on a node), "down:3" and "up:2" (arrow
    // keys on whatever has the focus), "drag:sb5:12", "button:ren", "key:sp5" (a key button),
    // "import" (the scale above, through the file's own import).
    void act(const QString& actions) {
        // Blanks separate actions and colons their parts, so no argument may contain either. An
        // empty string runs nothing.
        for (const QString& action : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList part = action.split(QLatin1Char(':'));
            const QString& what = part[0];
            if (what == QStringLiteral("node")) {
                auto* node = find<NodeShape>(part[1]);
                // The press alone selects the node and focuses its slider. The release at the same
                // point keeps it from becoming a drag, which would tune the tone.
                QTest::mousePress(node, Qt::LeftButton, {}, QPoint(12, 8));
                QTest::mouseRelease(node, Qt::LeftButton, {}, QPoint(12, 8));
            } else if (what == QStringLiteral("down")) {
                key(Qt::Key_Down, part[1].toInt());
            } else if (what == QStringLiteral("up")) {
                key(Qt::Key_Up, part[1].toInt());
            } else if (what == QStringLiteral("drag")) {
                drag(find<QScrollBar>(part[1]), part[2].toInt());
            } else if (what == QStringLiteral("button")) {
                QTest::mouseClick(find<QPushButton>(part[1]), Qt::LeftButton);
            } else if (what == QStringLiteral("key")) {
                // A radio button takes clicks only on its indicator and text, so a point near the
                // corner is given instead of the default, the widget's centre.
                QTest::mouseClick(find<QRadioButton>(part[1]), Qt::LeftButton, {}, QPoint(6, 6));
            } else if (what == QStringLiteral("import")) {
                const QString path = dir_.filePath(QStringLiteral("prøve.scl"));
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(kScale);
                // Closing writes out the buffered text before openFile() reads the file.
                file.close();
                QVERIFY(window_->openFile(path));
            } else {
                // QFAIL, like the QVERIFYs above, returns from act() only: the failure is
                // recorded, but the calling test may run on.
                QFAIL(qPrintable(QStringLiteral("no such action: ") + action));
            }
        }
    }

  private slots:
    void initTestCase() { gui::style::applyApplicationLook(); }

    void init() {
        // Set before the window is made, since a widget takes its locale from the default at
        // creation. The slider names contain a decimal separator.
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
        window_ = new TForm1;
        messages_.clear();
        messages_.attach(window_->messages());
        shell_ = std::make_unique<app::ProgramWindow>(window_);
        // Creates the undo menu and the file handling; without it command() would find nothing and
        // openFile() could not import.
        window_->addMenus(*shell_);
        shell_->show();
        shell_->activateWindow();
        // Without an active window there is no focus widget for the arrow keys. The wait that
        // follows keeps the start-up's switch of arrangement from falling between two pictures.
        QVERIFY(QTest::qWaitForWindowActive(shell_.get()));
        // The lattice turns to the fifth arrangement just after the start.
        QTRY_COMPARE(find<QPushButton>(QStringLiteral("kromkvint"))->text(),
                     QStringLiteral("vis i KROMATISK opstilling"));
    }
    void cleanup() { shell_.reset(); }

    void eachStepUndoneAndRedone_data() {
        QTest::addColumn<QString>("before");  // what the pupil did before the step
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("named");  // the undo command's caption after the step
        // Twelve key presses make one step: 4 - 1 + 7 = 10 positions of 1/20 cent, so E ends half
        // a cent lower.
        QTest::newRow("a run of arrow keys on E") << "node:knap50"
                                                  << "down:4 up:1 down:7"
                                                  << "Fortryd flytning af E";
        // The temperament in between ends the first run of keys, so the drag must be a step of its
        // own. It also clears the selection, hence the second press on the node.
        QTest::newRow("a held drag of E's thumb") << "node:knap50 down:2 button:ren node:knap50"
                                                  << "drag:sb5:6"
                                                  << "Fortryd flytning af E";
        // A temperament clears the selection, so undo must bring back the selected node as well as
        // the tone raised by 3/20 cent.
        QTest::newRow("a temperament over a hand-tuned, selected G#")
            << "node:knap50 up:3 node:knap92"
            << "button:ren"
            << "Fortryd Ren stemning";
        QTest::newRow("equal temperament (its caption set eleven times)")
            << "button:werck3"
            << "button:lige"
            << "Fortryd Ligesvævende stemning";
        QTest::newRow("a key") << "button:praet node:knap72"
                               << "key:sp5"
                               << "Fortryd toneart E";
        // The last column's button does not run tonemark(), so the document's key column stays as
        // it was and the step records the checked button.
        QTest::newRow("the upper C's key, which counts only at the next look-up")
            << "key:sp5"
            << "key:sp13"
            << "Fortryd toneart C";
        QTest::newRow("an imported scale") << "node:knap30 up:5"
                                           << "import"
                                           << "Fortryd import af prøve.scl";
    }
    void eachStepUndoneAndRedone() {
        QFETCH(QString, before);
        QFETCH(QString, step);
        QFETCH(QString, named);
        act(before);
        // The preparation may push steps too, so the count is compared relatively: in the drag row
        // the keys and the temperament give 2, and the drag makes it 3.
        const int stepsBefore = window_->undoStack().count();
        const QStringList shownBefore = shown();
        const Bytes soundBefore = nextChord();

        act(step);
        QCOMPARE(window_->undoStack().count(), stepsBefore + 1);
        QCOMPARE(command("undo")->text(), named);
        const QStringList shownAfter = shown();
        const Bytes soundAfter = nextChord();
        // Without these two checks a step that did nothing, or a lesson that played nothing, would
        // pass the comparisons below.
        QVERIFY(shownAfter != shownBefore);
        QVERIFY(!soundBefore.empty());

        command("undo")->trigger();
        QCOMPARE(shown(), shownBefore);
        QCOMPARE(nextChord(), soundBefore);
        // The redo caption differs in its verb alone: "Fortryd toneart E" becomes "Gentag toneart
        // E".
        QCOMPARE(command("redo")->text(),
                 QString(named).replace(QStringLiteral("Fortryd"), QStringLiteral("Gentag")));

        command("redo")->trigger();
        QCOMPARE(shown(), shownAfter);
        QCOMPARE(nextChord(), soundAfter);
        QVERIFY(messages_.messages().empty());
    }

    // A key step changes the chord the lessons play; so does every tuning step of E.
    void theKeyChangesTheChord() {
        // The rows above only ask that sounds return unchanged, which would also hold if the
        // lesson ignored the key. This test shows that it does not.
        const Bytes inC = nextChord();
        act(QStringLiteral("key:sp5"));
        QVERIFY(nextChord() != inC);
        command("undo")->trigger();
        QCOMPARE(nextChord(), inC);
    }

    // Nothing of the start-up is a step, and a temperament chosen again changes nothing.
    void onlyRealChangesAreSteps() {
        QVERIFY(!window_->undoStack().canUndo());
        QVERIFY(!command("undo")->isEnabled());
        // The order matters: the selection is part of the snapshot and a temperament clears it, so
        // pressing the node first would make choosing the same temperament a real change.
        act(QStringLiteral("button:pyt node:knap50"));
        QVERIFY(!window_->undoStack().canUndo());
        // A run that ends where it began is no step (once the tuning is the own one already).
        act(QStringLiteral("down:1 node:knap30 node:knap50"));
        QCOMPARE(window_->undoStack().count(), 1);
        // Three positions down and three up give the old position, and the caption already names
        // the pupil's own tuning, so the snapshots before and after are equal.
        act(QStringLiteral("down:3 up:3"));
        QCOMPARE(window_->undoStack().count(), 1);
    }

    // While a sound plays neither command can be chosen.
    void noUndoDuringASound() {
        // After undo, redo and undo the step stands ready to be redone and nothing is left to
        // undo. Redo is thus the command that would be enabled if the sound did not hold it.
        act(QStringLiteral("button:ren"));
        command("undo")->trigger();
        command("redo")->trigger();
        command("undo")->trigger();
        int played = 0;
        bool enabled = false;
        window_->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([&](std::span<const std::uint8_t>) {
                ++played;
                // Looked at from inside the player's function, while the sound counts as playing.
                // One enabled command at one sound is enough to set the flag for good.
                enabled = enabled || command("undo")->isEnabled() || command("redo")->isEnabled();
            }));
        find<QPushButton>(QStringLiteral("BitBtn1"))->click();
        auto* timer = find<QTimer>(QStringLiteral("Timer3"));
        for (int tick = 0; tick < 100 && timer->isActive(); ++tick)
            QMetaObject::invokeMethod(timer, "timeout");
        // If nothing had played, the flag would be false without having been tested.
        QVERIFY(played > 0);
        QVERIFY(!enabled);
        QVERIFY(!command("undo")->isEnabled());
        // Redo must come back once the sound has ended, while undo stays disabled because its
        // stack has nothing to undo.
        QVERIFY(command("redo")->isEnabled());
    }
};

// Makes the QApplication and runs the private slots. The .moc file is included below because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(UndoTest)
#include "undo_test.moc"
