// A teacher's task in Sonavik's window: «Byg klangen efter gehør» made from the tone shown, opened
// with «Åbn» as a pupil opens it, the target heard beside the pupil's own tone, the locks, the
// partials judged, and a task of the other program refused.
#include "sonavik/editor/tasks.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "app/task_band.h"
#include "formats/task_file.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/settings.h"
#include "sonavik/editor/instrument_file.h"
#include "sonavik/editor/tform1.h"

using gui::testing::findOrFail;
using sonavik::editor::TForm1;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A whole program window for one test: the form, the shell around it, the recorded messages and
// the sounds played. The members are built in this order, so form exists before shell is given it.
// The callbacks set in the constructor capture this, so a Window has to stay where it was built
// while they can still run.
struct Window {
    TForm1* form = new TForm1;
    app::ProgramWindow shell{form};
    gui::testing::MessageRecorder messages;
    std::vector<Bytes> played;
    QString openPath;

    Window() {
        form->addMenus(shell);
        messages.attach(form->messages());
        form->messages().setAnswerer([](const QString&, const QString&, const QStringList&) {
            return 1;  // «Kassér»: nothing here is worth keeping
        });
        // The open dialog is answered with openPath as it stands at the moment of the call, so a
        // test sets it after construction and before openChosen(). The save dialog answers with a
        // null string and so names no file.
        form->instrumentFile()->menu().setDialogs(
            [this](const QString&, const QString&) { return openPath; },
            [](const QString&, const QString&, const QString&) { return QString(); });
        form->setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [this](std::span<const std::uint8_t> image) {
                played.emplace_back(image.begin(), image.end());
            }));
        shell.show();
    }
    template <typename T>
    T* find(const QString& name) const {
        return findOrFail<T>(form, name);
    }
    QScrollBar* slider(int partial, int column) const {
        return find<QScrollBar>(QStringLiteral("pt%1%2").arg(partial).arg(column));
    }
    // What is heard once `press` is clicked (SPIL!'s three ticks waited for).
    Bytes heard(QAbstractButton* press) {
        played.clear();
        QTest::mouseClick(press, Qt::LeftButton);
        auto* timer = find<QTimer>(QStringLiteral("TimerLydMS2"));
        // The wait goes on while the timer runs or nothing has been heard, so it serves a button
        // that plays at once as well as one that goes through the timer. It gives up after 250
        // rounds of 20 ms.
        for (int waited = 0; (timer->isActive() || played.empty()) && waited < 5000; waited += 20)
            QTest::qWait(20);
        // The last sound counts if several came; an empty result means that none came within the
        // wait.
        return played.empty() ? Bytes() : played.back();
    }
};

// The teacher's tone: three partials, one of them with its cosine.
void setTeacherTone(Window& w) {
    // A slider's top end is its minimum, so -80 stands for a sine of +80. Partial 2 at 40 has half
    // of that, and partial 3 gets a cosine of -25 while its sine stays at 0.
    w.slider(1, 1)->setValue(-80);
    w.slider(2, 1)->setValue(-40);
    w.slider(3, 2)->setValue(25);
}

}  // namespace

class TasksTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // The teacher's window is gone when the path is returned, so the tone reaches the pupil's
    // window through the saved file. Every call writes to the same path in dir_.
    QString savedTask() {
        Window teacher;
        setTeacherTone(teacher);
        formats::Task answers = teacher.form->tasks()->proposal();
        answers.title = "Byg klangen efter gehør";
        answers.question = "Lyt til målet, og sæt deltonerne, så din klang lyder ens.";
        answers.answer.toleranceDb = 2;
        const QString path = dir_.filePath("klang.sonavik-opgave");
        // qFatal ends the program. QVERIFY would not compile here, because on failure it returns
        // without a value and this function returns a QString.
        if (!teacher.form->tasks()->saveTo(path, answers))
            qFatal("not saved");
        return path;
    }

  private slots:
    // Both settings have to be in place before the first Window is built. The Danish locale gives
    // the decimal comma in the expected texts, such as "-8,0 dB".
    void initTestCase() {
        gui::testing::keepSettingsIn(dir_, QStringLiteral("sonavik-tasks"));
        QLocale::setDefault(QLocale(QLocale::Danish, QLocale::Denmark));
    }

    // The pupil starts from the first partial alone, hears the target as often as wanted, and
    // the target sounds exactly as the pupil's own tone once the sliders stand where the
    // teacher's stood.
    void theTargetIsHeardBesideThePupilsOwnTone() {
        const QString path = savedTask();
        Window pupil;
        pupil.openPath = path;
        pupil.form->instrumentFile()->openChosen();
        QVERIFY(pupil.messages.messages().empty());
        app::TaskBand* band = pupil.form->tasks()->band();
        QVERIFY(band != nullptr);
        QCOMPARE(pupil.slider(1, 1)->value(), -100);
        QCOMPARE(pupil.slider(2, 1)->value(), 0);
        QVERIFY(pupil.find<QLineEdit>("datafelt")->text().isEmpty());
        // A new work: «Gem» asks where, and never writes over the task.
        QVERIFY(pupil.form->instrumentFile()->path().isEmpty());

        auto* target = findOrFail<QPushButton>(band, "opgaveHoerMaalet");
        const Bytes targetSound = pupil.heard(target);
        QVERIFY(!targetSound.empty());
        // The two tones must differ before the sliders move; otherwise the equality after the
        // moves would prove nothing. The target is then heard once more, to show that playing the
        // pupil's tone in between has not changed it.
        QVERIFY(pupil.heard(pupil.find<QPushButton>("LydMS2")) != targetSound);
        QCOMPARE(pupil.heard(target), targetSound);
        pupil.slider(1, 1)->setValue(-80);
        pupil.slider(2, 1)->setValue(-40);
        pupil.slider(3, 2)->setValue(25);
        QCOMPARE(pupil.heard(pupil.find<QPushButton>("LydMS2")), targetSound);

        findOrFail<QLineEdit>(band, "opgaveNavn")->setText(QStringLiteral("Åse"));
        QVERIFY(band->answer());
        QCOMPARE(band->result()->score, 10);
        QCOMPARE(band->result()->passed, formats::Passed::yes);
        QCOMPARE(band->result()->answers.size(), std::size_t{10});
        // The answers count from 0, so index 1 is partial 2. Its level is taken against the full
        // 100: 20*log10(40/100) = -7.96, shown as -8,0 dB.
        QCOMPARE(QString::fromStdString(band->result()->answers[1]),
                 QStringLiteral("Deltone 2: -8,0 dB, 0,0 dB fra målet"));
        QVERIFY(findOrFail<QLabel>(band, "opgaveResultat")
                    ->text()
                    .startsWith(QStringLiteral("10 af 10 deltoner inden for 2 dB. Bestået! Et gæt "
                                               "består med sandsynlighed")));
    }

    // A partial off by more than the tolerance is named with its difference.
    void aPartialOffIsNamed() {
        const QString path = savedTask();
        Window pupil;
        QVERIFY(pupil.form->openFile(path));
        pupil.slider(1, 1)->setValue(-80);
        pupil.slider(2, 1)->setValue(-20);  // 6 dB too quiet
        pupil.slider(3, 2)->setValue(25);
        app::TaskBand* band = pupil.form->tasks()->band();
        findOrFail<QLineEdit>(band, "opgaveNavn")->setText(QStringLiteral("Bo"));
        QVERIFY(band->answer());
        // answer() is true although the pupil does not pass: it accepts the answer, and the
        // verdict stands in the result. Partial 2 has 20 where the target has 40, and
        // 20*log10(20/40) = -6.02 dB lies outside the tolerance of 2 dB, which leaves nine
        // partials.
        QCOMPARE(band->result()->score, 9);
        QCOMPARE(band->result()->passed, formats::Passed::no);
        QVERIFY(findOrFail<QLabel>(band, "opgaveResultat")
                    ->text()
                    .startsWith(QStringLiteral("9 af 10 deltoner inden for 2 dB; længst fra: "
                                               "deltone 2, -6,0 dB. Ikke bestået.")));
    }

    // The melody and the sample rate, locked by the proposal, refuse the keys, the mouse and a
    // screen reader.
    void theLockedMelodyStaysAsTheTeacherLeftIt() {
        const QString path = savedTask();
        Window pupil;
        QVERIFY(pupil.form->openFile(path));
        const formats::SonavikInstrument before = pupil.form->document().fileContents();
        auto* frequency = pupil.find<QLineEdit>("EDtoneF1");
        QVERIFY(frequency->isReadOnly() && !frequency->isEnabled());
        QTest::mouseClick(frequency, Qt::LeftButton);
        QTest::keyClicks(frequency, "999");
        // The third way in is the accessibility interface, which gets round the mouse and the
        // keys. It must offer no interface for editing, yet still let a screen reader read the
        // value.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(frequency);
        QVERIFY(access->editableTextInterface() == nullptr);
        QVERIFY(access->state().readOnly);
        QCOMPARE(access->text(QAccessible::Value), QStringLiteral("220"));
        QTest::mouseClick(pupil.find<QPushButton>("BtSamplerate"), Qt::LeftButton);
        auto* count = pupil.find<QScrollBar>("SBAntalToner");
        QAccessible::queryAccessibleInterface(count)->valueInterface()->setCurrentValue(3);
        const formats::SonavikInstrument after = pupil.form->document().fileContents();
        // The single fields are compared before the whole contents, so that a failure names the
        // field that changed.
        QCOMPARE(QString::fromStdString(after.notes[0].frequency),
                 QString::fromStdString(before.notes[0].frequency));
        QCOMPARE(after.noteCount, before.noteCount);
        QCOMPARE(after.sampleRate, before.sampleRate);
        QCOMPARE(after, before);
        QCOMPARE(frequency->toolTip(), QStringLiteral("Låst af læreren i denne opgave."));
    }

    // A task of the other program is refused with exactly one message, and the refusal leaves the
    // document as it was and shows no task band.
    void aTaskOfTheOtherProgramIsRefused() {
        formats::Task harmoval;
        harmoval.title = "Stemning";
        harmoval.harmoval.temperamentName = "Ren stemning";
        const std::string text = formats::writeTaskFile(harmoval);
        const QString path = dir_.filePath("stemning.harmoval-opgave");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
        // Closing flushes the text to disk, so that openFile() finds the complete file under this
        // path.
        file.close();
        Window pupil;
        const formats::SonavikInstrument before = pupil.form->document().fileContents();
        QVERIFY(!pupil.form->openFile(path));
        QCOMPARE(pupil.messages.messages().size(), std::size_t{1});
        QCOMPARE(pupil.messages.messages()[0].text,
                 QStringLiteral("«stemning.harmoval-opgave» er en opgave til Harmoval. Åbn den i "
                                "Harmoval."));
        QCOMPARE(pupil.form->document().fileContents(), before);
        QVERIFY(pupil.form->tasks()->band() == nullptr);
    }
};

// QTEST_MAIN creates the application object and runs the private slots as tests. The moc file is
// included below because a class with Q_OBJECT defined in a .cpp file needs its generated code in
// the same translation unit.
QTEST_MAIN(TasksTest)
#include "tasks_test.moc"
