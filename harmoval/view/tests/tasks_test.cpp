// A teacher's task in Harmoval's window: made with «Gem som opgave…», opened as a pupil opens it,
// its locks, its band, its answer and the result the pupil hands in.
#include "harmoval/view/tasks.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "app/task_band.h"
#include "formats/result_file.h"
#include "formats/task_file.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/settings.h"
#include "harmoval/view/tform1.h"

using gui::testing::findOrFail;
using harmoval::TForm1;

namespace {

// A complete program window for one test: the form inside its shell, with menus, a message
// recorder and a player that makes no sound. `form` must stay declared before `shell`, because
// members are initialised in declaration order and `shell` is built from it.
struct Window {
    TForm1* form = new TForm1;
    app::ProgramWindow shell{form};
    gui::testing::MessageRecorder messages;

    Window() {
        form->addMenus(shell);
        messages.attach(form->messages());
        // The player takes the samples and drops them, so the tests need no audio device and do
        // not wait for a tone to end.
        form->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([](std::span<const std::uint8_t>) {}));
        shell.show();
    }
    harmoval::Tasks& tasks() { return *form->tasks(); }
    template <typename T>
    T* find(const QString& name) const {
        return findOrFail<T>(form, name);
    }
    // The slider's raw position in steps, not cents; two windows with equal positions on a slider
    // are tuned alike there.
    int position(int k) const { return find<QScrollBar>(QStringLiteral("sb%1").arg(k))->value(); }
    QString temperament() const { return find<QLabel>(QStringLiteral("lbStemning"))->text(); }
    // The texts of the messages recorded so far, oldest first. The list is never cleared, so a
    // test that needs an exact count starts with a fresh Window.
    QStringList shown() const {
        QStringList m;
        for (const auto& r : messages.messages())
            m << r.text;
        return m;
    }
};

// The teacher's answers to the dialog: what `task` holds, on top of the window's proposal.
formats::Task teacherTask(formats::Judging judging) {
    formats::Task t;
    t.title = "Stem tertsen ren";
    t.question = "Træk E, til tertsen C–E ikke svæver.";
    t.locked = {"stemninger", "toneart"};
    t.hidden = {"navn"};
    t.answer.judging = judging;
    // Pitch classes count from C = 1, so 5 is E.
    t.answer.pitchClass = 5;
    // Thousandths of a cent: 386314 is 386.314 cents, the pure third 5/4 (1200 × log2(1.25)). The
    // tolerance of 500 is half a cent.
    t.answer.targetMillicents = 386314;
    t.answer.toleranceMillicents = 500;
    return t;
}

}  // namespace

// Every test builds its own windows; what they share is `dir_`, so each test writes its files
// there under names of its own. A task passes from teacher to pupil through a file, never through
// a common object.
class TasksTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // The teacher sets up a tuning and saves it as a task.
    QString savedTask(const formats::Task& answers, const QString& name) {
        // This window is gone when the function returns, so nothing but the saved file can carry
        // the state to the pupil.
        Window teacher;
        QTest::mouseClick(teacher.find<QPushButton>("werck1"), Qt::LeftButton);
        QTest::mouseClick(teacher.find<QRadioButton>("sp8"), Qt::LeftButton);
        QTest::mouseClick(teacher.find<QPushButton>("kromkvint"), Qt::LeftButton);
        // Moved last, because a temperament button sets the sliders itself. The seven extra steps
        // give a tuning that no button produces, so a task that stored only the temperament's name
        // would not restore it.
        teacher.find<QScrollBar>("sb3")->setValue(teacher.position(3) + 7);
        const QString path = dir_.filePath(name);
        // QVERIFY cannot be used here: on failure it does a plain `return;`, which a function
        // returning QString does not allow. qFatal ends the whole run instead.
        if (!teacher.tasks().saveTo(path, answers))
            qFatal("the task was not saved");
        return path;
    }

  private slots:
    // Qt Test calls this once before the first test, so the settings folder and the locale are in
    // place before any Window exists.
    void initTestCase() {
        gui::testing::keepSettingsIn(dir_, QStringLiteral("harmoval-tasks"));
        // Figures as a Danish desktop writes them.
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    }

    // The pupil's window opens in the teacher's state, the question above the laid-out area,
    // which keeps its coordinates.
    void aTaskOpensInTheStateItWasSavedIn() {
        const QString path = savedTask(teacherTask(formats::Judging::written), "a.harmoval-opgave");
        // The same steps as in savedTask, since the window that saved the file no longer exists.
        // The two sequences must be changed together, or the comparisons below fail.
        Window teacher;
        QTest::mouseClick(teacher.find<QPushButton>("werck1"), Qt::LeftButton);
        QTest::mouseClick(teacher.find<QRadioButton>("sp8"), Qt::LeftButton);
        QTest::mouseClick(teacher.find<QPushButton>("kromkvint"), Qt::LeftButton);
        teacher.find<QScrollBar>("sb3")->setValue(teacher.position(3) + 7);

        Window pupil;
        const QRect sliderBefore = pupil.find<QScrollBar>("sb5")->geometry();
        QVERIFY(pupil.form->openFile(path));
        QVERIFY(pupil.shown().isEmpty());
        // C, number 1, is fixed at 0 cents and is left out.
        for (int k = 2; k <= 12; ++k)
            QCOMPARE(pupil.position(k), teacher.position(k));
        QCOMPARE(pupil.form->document().temperamentName(),
                 teacher.form->document().temperamentName());
        QCOMPARE(pupil.form->document().checkedKeyButton(), 8);
        // Checked beside the document's number, as the document could be right while the button on
        // screen was not updated.
        QVERIFY(pupil.find<QRadioButton>("sp8")->isChecked());
        // The caption tells which of the two arrangements is showing.
        QCOMPARE(pupil.find<QPushButton>("kromkvint")->text(),
                 teacher.find<QPushButton>("kromkvint")->text());
        // Opening is not a step the pupil could take back.
        QVERIFY(!pupil.form->undoStack().canUndo());

        // The band exists only once a task has been opened; after a refused file it is still null.
        app::TaskBand* band = pupil.tasks().band();
        QVERIFY(band != nullptr);
        QCOMPARE(findOrFail<QLabel>(band, "opgaveTitel")->text(),
                 QStringLiteral("Stem tertsen ren"));
        QCOMPARE(findOrFail<QLabel>(band, "opgaveSpoergsmaal")->text(),
                 QStringLiteral("Træk E, til tertsen C–E ikke svæver."));
        // The form is moved down as a whole, below the menu bar and the band. Geometry is relative
        // to the parent, so the slider's own rectangle must not change.
        QCOMPARE(pupil.form->mapTo(&pupil.shell, QPoint(0, 0)),
                 QPoint(0, app::kMenuBarHeight + app::TaskBand::kHeight));
        QCOMPARE(pupil.find<QScrollBar>("sb5")->geometry(), sliderBefore);
        // The shell grows by the band's height; the form does not shrink to make room.
        QCOMPARE(pupil.shell.size(),
                 pupil.form->size() + QSize(0, app::kMenuBarHeight + app::TaskBand::kHeight));
        // "navn" in the task's hidden list covers this label.
        QVERIFY(pupil.find<QLabel>("lbStemning")->isHidden());
        // Showing a temperament's name again keeps it hidden.
        QTest::mouseClick(pupil.find<QScrollBar>("sb5"), Qt::LeftButton);
        QVERIFY(pupil.find<QLabel>("lbStemning")->isHidden());
    }

    // Each locked control refuses the mouse, the keyboard and a screen reader, and says why.
    void lockedControlsRefuseEveryWayIn() {
        formats::Task answers = teacherTask(formats::Judging::written);
        // All five locks at once; the buttons, sliders and node tried below belong to them.
        answers.locked = {"stemninger", "skydere", "toneart", "opstilling", "lektioner"};
        const QString path = savedTask(answers, "laast.harmoval-opgave");
        Window pupil;
        QVERIFY(pupil.form->openFile(path));
        // Taken after opening and compared at the end, so one set of checks covers every attempt
        // in between.
        const harmoval::TuningDocument::Snapshot before = pupil.form->document().snapshot();
        const bool fifths = pupil.form->document().fifthArrangement();

        for (const char* name : {"pyt", "lige", "kromkvint", "BitBtn1", "sp1", "sp12"}) {
            auto* button = pupil.find<QAbstractButton>(QString::fromLatin1(name));
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(button, Qt::Key_Space);
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(button);
            QVERIFY(access != nullptr);
            // The accessible press does not pass through mouse or key events, so the lock has to
            // hold here separately. A button offering no action interface has nothing to press.
            if (QAccessibleActionInterface* actions = access->actionInterface())
                actions->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY2(button->toolTip().contains(QStringLiteral("Låst af læreren")), name);
            // A screen reader reads the description, so it must give the same reason as the
            // tooltip.
            QCOMPARE(button->accessibleDescription(), button->toolTip());
            // The lock works by disabling the button; its focus policy is left as it was.
            QVERIFY2(!button->isEnabled() && button->focusPolicy() != Qt::NoFocus, name);
        }
        for (const int k : {2, 5, 12}) {
            auto* slider = pupil.find<QScrollBar>(QStringLiteral("sb%1").arg(k));
            const int was = slider->value();
            // One click near the top and one near the bottom: a slider already at one end of its
            // range could not show a move in that direction.
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(8, 5));
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(8, slider->height() - 5));
            // Keys reach only the focused control; a locked one cannot take the focus.
            slider->setFocus();
            QVERIFY(!slider->hasFocus());
            QTest::keyClick(slider, Qt::Key_Up);
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(slider);
            QVERIFY(access != nullptr && access->valueInterface() != nullptr);
            // Reading the value must still work for a screen reader; only setting it is refused.
            QCOMPARE(access->valueInterface()->currentValue().toInt(), was);
            access->valueInterface()->setCurrentValue(was + 100);
            QCOMPARE(slider->value(), was);
            QVERIFY(slider->toolTip().contains(QStringLiteral("Låst af læreren")));
        }
        // Dragging a node tunes its tone: refused with its slider.
        QWidget* node = pupil.find<QWidget>("knap51");
        QTest::mousePress(node, Qt::LeftButton, {}, node->rect().center());
        QTest::mouseMove(node, node->rect().center() + QPoint(0, 30));
        QTest::mouseRelease(node, Qt::LeftButton, {}, node->rect().center() + QPoint(0, 30));
        QCOMPARE(pupil.form->document().snapshot().positions, before.positions);
        QCOMPARE(pupil.form->document().temperamentName(), before.temperamentName);
        QCOMPARE(pupil.form->document().checkedKeyButton(), before.checkedKeyButton);
        QCOMPARE(pupil.form->document().fifthArrangement(), fifths);
        // Refusals are silent: the reason is in the tooltip, not in a message.
        QVERIFY(pupil.shown().isEmpty());
    }

    // The pupil tunes E by ear and answers: judged in cents and beats against the teacher's
    // target, with the name as typed in the result handed in.
    void aPitchIsJudgedInCentsAndBeats() {
        formats::Task answers = teacherTask(formats::Judging::pitch);
        // The pupil tunes with the temperament buttons here, which teacherTask would otherwise
        // lock.
        answers.locked = {};
        const QString path = savedTask(answers, "terts.harmoval-opgave");
        // "ren" puts E at 386.30, 0.014 from the target, shown as 0.01 and inside the tolerance of
        // 0.5. "lige" puts it at 400.00: 400 − 386.314 = 13.686, shown as 13.69, outside. The
        // beats are those between the fifth partial of C and the fourth of E: 4 × 329.63 − 5 ×
        // 261.63 ≈ 10.38 a second.
        const struct {
            const char* preset;
            bool passed;
            const char* shown;
        } cases[] = {
            {"ren", true,
             "Rigtigt! E står 386,30 cent over C, 0,01 cent fra målet 386,314 (0,01 "
             "svævninger pr. sekund med C = 261,6 Hz)."},
            {"lige", false,
             "Ikke inden for 0,500 cent. E står 400,00 cent over C, 13,69 cent fra "
             "målet 386,314 (10,38 svævninger pr. sekund med C = 261,6 Hz)."},
        };
        for (const auto& c : cases) {
            // A new window for each case, because a band accepts one answer only.
            Window pupil;
            QVERIFY(pupil.form->openFile(path));
            QTest::mouseClick(pupil.find<QPushButton>(QString::fromLatin1(c.preset)),
                              Qt::LeftButton);
            app::TaskBand* band = pupil.tasks().band();
            // Refused for want of a name. The refusal does not use up the one answer, as the click
            // below still counts.
            QVERIFY(!band->answer());
            QCOMPARE(pupil.shown(), QStringList{QStringLiteral("Skriv dit navn, før du svarer.")});
            findOrFail<QLineEdit>(band, "opgaveNavn")->setText(QStringLiteral(" Åse Ø. "));
            QTest::mouseClick(findOrFail<QPushButton>(band, "opgaveSvar"), Qt::LeftButton);
            QVERIFY(band->answered());
            QCOMPARE(findOrFail<QLabel>(band, "opgaveResultat")->text(),
                     QString::fromUtf8(c.shown));
            // Answered once: the score stands.
            QVERIFY(!band->answer());
            const QString resultPath = dir_.filePath(band->suggestedResultName());
            // Built from the name and the title: lower case, Å as aa, Ø as oe, with hyphens for
            // the gaps and the full stop dropped. The name inside the result is only trimmed.
            QCOMPARE(band->suggestedResultName(),
                     QStringLiteral("aase-oe-stem-tertsen-ren.opgave-resultat"));
            // Both cases save to this same path, so the second must replace the first: it reads
            // back score 0 where 1 stood before.
            QVERIFY(band->saveResultTo(resultPath));
            QFile file(resultPath);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const auto read = formats::readResultFile(file.readAll().toStdString());
            // std::get throws if the reader returned its other alternative, so an unreadable file
            // cannot pass unnoticed.
            const auto& result = std::get<formats::TaskResult>(read);
            QCOMPARE(result.pupil, std::string("Åse Ø."));
            QCOMPARE(result.task, std::string("Stem tertsen ren"));
            QCOMPARE(result.score, c.passed ? 1 : 0);
            QCOMPARE(result.passed, c.passed ? formats::Passed::yes : formats::Passed::no);
            QVERIFY(formats::isResultTime(result.finishedAt));
            QCOMPARE(result.answers.size(), std::size_t{1});
        }
    }

    // The seven temperaments are the proposal's answers, the one shown the right one.
    void whichTemperamentIsProposedAsAChoice() {
        Window teacher;
        QTest::mouseClick(teacher.find<QPushButton>("praet"), Qt::LeftButton);
        const formats::Task proposal = teacher.tasks().proposal();
        QCOMPARE(proposal.answer.judging, formats::Judging::choice);
        QCOMPARE(proposal.answer.choices.size(), std::size_t{7});
        // The same number ends the name of the right radio button, opgaveValg3, clicked further
        // down.
        QCOMPARE(proposal.answer.rightChoice, 3);
        // Starting from the proposal keeps its seven choices and the right one; only title, hidden
        // parts and locks are changed.
        formats::Task answers = proposal;
        answers.title = "Hvilken stemning?";
        // With the temperament's name in view the pupil could read the answer off the window.
        answers.hidden = {"navn", "aflaesning"};
        answers.locked = {"stemninger", "skydere"};
        bool asked = false;
        teacher.tasks().setAskTask([&](const app::TaskOffer& offer, const formats::Task& p) {
            // True only if the question was put at all, with five locks and two hidden parts on
            // offer and the proposal unchanged.
            asked =
                offer.lockCaptions.size() == 5 && offer.hideCaptions.size() == 2 && p == proposal;
            return std::optional<formats::Task>(answers);
        });
        QString suggested;
        const QString path = dir_.filePath("hvilken.harmoval-opgave");
        // The second function takes the place of the save dialog. It returns a path other than the
        // suggested name, and the pupil opens that path, so the chosen name must win over the
        // suggestion.
        teacher.tasks().menu().setDialogs([](const QString&, const QString&) { return QString(); },
                                          [&](const QString&, const QString& name, const QString&) {
                                              suggested = name;
                                              return path;
                                          });
        // Uses both replacements set above, which therefore have to be installed first.
        teacher.tasks().saveChosen();
        QVERIFY(asked);
        QCOMPARE(suggested, QStringLiteral("hvilken-stemning.harmoval-opgave"));

        Window pupil;
        QVERIFY(pupil.form->openFile(path));
        QVERIFY(pupil.find<QLabel>("lb5")->isHidden());
        // Hiding the readout takes away the label but leaves the panel.
        QVERIFY(!pupil.find<QWidget>("Panel1")->isHidden());
        app::TaskBand* band = pupil.tasks().band();
        findOrFail<QLineEdit>(band, "opgaveNavn")->setText(QStringLiteral("Bo"));
        // The name is filled in, so what is refused now is the missing choice.
        QVERIFY(!band->answer());
        QCOMPARE(pupil.shown().last(),
                 QStringLiteral("Vælg et af svarene, før du trykker på «Svar»."));
        QTest::mouseClick(findOrFail<QRadioButton>(band, "opgaveValg3"), Qt::LeftButton);
        QVERIFY(band->answer());
        QCOMPARE(findOrFail<QLabel>(band, "opgaveResultat")->text(),
                 QStringLiteral("Rigtigt! Et gæt er rigtigt i 1 af 7 tilfælde."));
        // The result records the chosen temperament by its name, not by its number.
        QCOMPARE(QString::fromStdString(band->result()->answers.at(0)),
                 QStringLiteral("Valgt: Prætoriansk stemning"));
    }

    // What cannot be opened is named, and the window keeps its state.
    void whatCannotBeOpenedIsRefusedWithItsReason() {
        formats::Task sonavik;
        sonavik.program = formats::TaskProgram::sonavik;
        sonavik.title = "Klang";
        // Writes the bytes as given and returns the full path; the file is closed when `file` goes
        // out of scope, before a window opens it.
        const auto write = [this](const QString& name, const std::string& text) {
            QFile file(dir_.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(text.data(), static_cast<qint64>(text.size()));
            return dir_.filePath(name);
        };
        // A well-formed task whose only flaw is a temperament that Harmoval does not know.
        formats::Task unknown;
        unknown.title = "x";
        unknown.harmoval.temperamentName = "Kirnberger";
        std::string comma = formats::writeTaskFile(teacherTask(formats::Judging::pitch));
        // Spoils a valid file in one place: the target 386314 is written as 386.314, and the point
        // becomes a comma. If the writer's format changed, find would return npos and replace
        // would throw.
        comma.replace(comma.find("386.314"), 7, "386,314");
        // The paths are written while this array is built. "linje 8" depends on the order in which
        // the writer puts its fields. An empty message means that the wording is not compared,
        // only that one message appears.
        const struct {
            QString path;
            QString message;
        } cases[] = {
            {write("klang.sonavik-opgave", formats::writeTaskFile(sonavik)),
             QStringLiteral("«klang.sonavik-opgave» er en opgave til Sonavik. Åbn den i Sonavik.")},
            {write("komma.harmoval-opgave", comma),
             QStringLiteral("«komma.harmoval-opgave» kan ikke åbnes: linje 8: feltet \"svar.cent\" "
                            "har værdien \"386,314\", som ikke er et tal med decimalpunktum.")},
            {write("ukendt.harmoval-opgave", formats::writeTaskFile(unknown)),
             QStringLiteral("«ukendt.harmoval-opgave» kan ikke åbnes: stemningen \"Kirnberger\" "
                            "kendes ikke af Harmoval.")},
            {dir_.filePath("findes-ikke.harmoval-opgave"), QString()},
        };
        for (const auto& c : cases) {
            Window pupil;
            // A refused file must leave no trace, so the state is taken before the attempt and
            // compared whole afterwards.
            const harmoval::TuningDocument::Snapshot before = pupil.form->document().snapshot();
            QVERIFY(!pupil.form->openFile(c.path));
            QCOMPARE(pupil.shown().size(), 1);
            if (!c.message.isEmpty())
                QCOMPARE(pupil.shown().first(), c.message);
            QVERIFY(pupil.tasks().band() == nullptr);
            QVERIFY(pupil.form->document().snapshot() == before);
        }
    }
};

// Supplies main with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TasksTest)
#include "tasks_test.moc"
