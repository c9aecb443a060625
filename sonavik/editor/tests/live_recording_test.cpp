// «Optag» through Sonavik's window: keys played on a clock the test sets become the melody's
// fields, one step that "Rediger" takes back, and "SPIL!" then plays what the same fields typed by
// hand would.
#include "sonavik/editor/live_recording.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "app/program_window.h"
#include "gui/live_keyboard.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/settings.h"
#include "sonavik/editor/sonavik_window.h"
#include "sonavik/editor/tform1.h"

using gui::testing::findOrFail;
using sonavik::editor::SonavikWindow;
using sonavik::editor::TForm1;

namespace {

// A device that opens at once and is never asked.
class QuietStream final : public audio::StreamPlayer {
  public:
    bool start(int, audio::SampleSource&) override {
        running_ = true;
        return true;
    }
    void stop() override { running_ = false; }
    bool running() const override { return running_; }
    void update(const std::function<void()>& change) override { change(); }

  private:
    bool running_ = false;
};

}  // namespace

class LiveRecordingTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir settings_;

    static QString field(TForm1& form, const char* name) {
        return findOrFail<QLineEdit>(&form, QString::fromLatin1(name))->text();
    }

  private slots:
    void initTestCase() { gui::testing::keepSettingsIn(settings_, QStringLiteral("optag")); }

    void aPlayedTuneBecomesTheMelodyAndPlaysAsTyped() {
        auto* window = new SonavikWindow;
        app::ProgramWindow shell(window);
        window->addMenus(shell);
        shell.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shell));
        TForm1& form = window->form();
        gui::LiveKeyboard& keys = *window->liveKeyboard();
        keys.setStreamPlayer(std::make_unique<QuietStream>());
        keys.setEnabled(true);
        qint64 now = 40'000;
        window->recorder()->setClock([&now] { return now; });
        const formats::SonavikInstrument before = form.instrument();

        auto* optag = findOrFail<QAction>(&shell, QStringLiteral("optag"));
        QVERIFY(optag->isCheckable());
        optag->trigger();
        QVERIFY(window->recorder()->recording());
        const auto key = [&](QEvent::Type type, quint32 scanCode, qint64 at) {
            now = at;
            QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, scanCode, 0, 0, QString());
            QApplication::sendEvent(&form, &event);
        };
        key(QEvent::KeyPress, 52, 41'000);    // C3, 130.81 Hz
        key(QEvent::KeyPress, 54, 41'300);    // E3, 164.81 Hz
        key(QEvent::KeyRelease, 52, 41'500);  //
        key(QEvent::KeyRelease, 54, 41'900);
        key(QEvent::KeyPress, 56, 42'000);  // G3, 196.00 Hz, still held when the recording stops
        now = 42'600;
        optag->trigger();
        QVERIFY(!window->recorder()->recording());
        key(QEvent::KeyRelease, 56, 42'700);

        // Equal temperament from A = 440 Hz, to a tenth of a hertz; times from the first note.
        const std::string& sep = form.decimalSeparator();
        QCOMPARE(field(form, "EDtoneF1"),
                 QStringLiteral("130") + QString::fromStdString(sep) + "8");
        QCOMPARE(field(form, "EDToneT11"), QStringLiteral("0"));
        QCOMPARE(field(form, "EDToneT14"), QStringLiteral("500"));
        QCOMPARE(field(form, "EDtoneF2"),
                 QStringLiteral("164") + QString::fromStdString(sep) + "8");
        QCOMPARE(field(form, "EDToneT21"), QStringLiteral("300"));
        QCOMPARE(field(form, "EDToneT24"), QStringLiteral("900"));
        QCOMPARE(field(form, "EDtoneF3"), QStringLiteral("196"));
        QCOMPARE(field(form, "EDToneT31"), QStringLiteral("1000"));
        QCOMPARE(field(form, "EDToneT34"), QStringLiteral("1600"));
        QCOMPARE(form.instrument().noteCount, 3);
        // One step: "Fortryd" gives the melody as it was, "Gentag" the recording again.
        const formats::SonavikInstrument recorded = form.instrument();
        findOrFail<QAction>(&shell, QStringLiteral("undo"))->trigger();
        QCOMPARE(form.instrument(), before);
        findOrFail<QAction>(&shell, QStringLiteral("redo"))->trigger();
        QCOMPARE(form.instrument(), recorded);

        // What the same three rows typed by hand play, in a window of its own.
        formats::SonavikInstrument typed = before;
        typed.noteCount = 3;
        typed.notes[0] = {"130" + sep + "8", "0", "500"};
        typed.notes[1] = {"164" + sep + "8", "300", "900"};
        typed.notes[2] = {"196", "1000", "1600"};
        TForm1 byHand;
        byHand.applyInstrument(typed);
        QCOMPARE(form.instrument(), byHand.instrument());
        const std::optional<std::vector<std::uint8_t>> expected = byHand.nextMelodyImage();
        QVERIFY(expected);

        std::vector<std::uint8_t> played;
        form.setSoundPlayer(std::make_unique<gui::testing::FunctionPlayer>(
            [&played](std::span<const std::uint8_t> image) {
                played.assign(image.begin(), image.end());
            }));
        findOrFail<QPushButton>(&form, QStringLiteral("LydMS2"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!played.empty(), 10000);
        QVERIFY(played == *expected);

        // Turned on and off with nothing played: the melody stays.
        const formats::SonavikInstrument after = form.instrument();
        optag->trigger();
        optag->trigger();
        QCOMPARE(form.instrument(), after);
    }
};

QTEST_MAIN(LiveRecordingTest)
#include "live_recording_test.moc"
