// "Stop lyden" in both programs' menu bars, through the real desktop window: in Harmoval's "&Lyt"
// and Sonavik's "&Lyd", Esc as its shortcut, enabled only while a sound plays, and the sound
// stopped when it is chosen.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <span>

#include "app/program_window.h"
#include "audio/sound_player.h"
#include "harmoval/view/tform1.h"
#include "sonavik/editor/tform1.h"

namespace {

// Plays nothing: runs a check while "the sound plays", and counts the stops asked of it.
class CheckingPlayer final : public audio::SoundPlayer {
  public:
    explicit CheckingPlayer(std::function<void()> whilePlaying)
        : whilePlaying_(std::move(whilePlaying)) {}
    void play(std::span<const std::uint8_t>) override {
        ++plays;
        whilePlaying_();
    }
    void stop() override { ++stops; }
    int plays = 0;
    int stops = 0;

  private:
    std::function<void()> whilePlaying_;
};

}  // namespace

class StopSoundMenuTest : public QObject {
    Q_OBJECT

    // The window's "Stop lyden" in the menu of this caption, as the desktop window shows it.
    static QAction* stopCommand(app::ProgramWindow& window, const QString& menuCaption) {
        QMenu* found = nullptr;
        for (QAction* top : window.menuBar()->actions()) {
            if (top->menu() != nullptr && top->text() == menuCaption)
                found = top->menu();
        }
        if (found == nullptr)
            return nullptr;
        for (QAction* action : found->actions()) {
            if (action->text() == QStringLiteral("Stop lyden"))
                return action;
        }
        return nullptr;
    }

    // Plays through start, and checks the command during the sound and afterwards. What still
    // sounds after the sound (a lesson between its chords) keeps the command enabled until
    // goesOn says it has been stopped too.
    template <typename Form>
    static void verifyStopsTheSound(const QString& menuCaption, const std::function<void()>& start,
                                    Form* form, app::ProgramWindow& window,
                                    const std::function<bool()>& goesOn = {}) {
        QAction* command = stopCommand(window, menuCaption);
        QVERIFY(command != nullptr);
        QCOMPARE(command->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(!command->isEnabled());

        bool enabledWhilePlaying = false;
        CheckingPlayer* player = nullptr;
        auto owned = std::make_unique<CheckingPlayer>([&] {
            enabledWhilePlaying = command->isEnabled();
            command->trigger();
        });
        player = owned.get();
        form->setSoundPlayer(std::move(owned));
        start();
        QTRY_VERIFY(player->plays > 0);
        QVERIFY(enabledWhilePlaying);
        QCOMPARE(player->stops, player->plays);
        if (goesOn) {
            QVERIFY(goesOn());
            QVERIFY(command->isEnabled());
            command->trigger();
            QVERIFY(!goesOn());
        }
        QVERIFY(!command->isEnabled());
        // Chosen with nothing playing, it does nothing (and stays disabled).
        command->trigger();
        QCOMPARE(player->stops, player->plays);
    }

  private slots:
    void sonavik() {
        auto* form = new sonavik::editor::TForm1;
        app::ProgramWindow window(form);
        form->addMenus(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* builtIn = form->findChild<QPushButton*>(QStringLiteral("BTTolvin"));
        QVERIFY(builtIn != nullptr);
        const auto playBuiltIn = [builtIn] { builtIn->click(); };
        verifyStopsTheSound(QStringLiteral("&Lyd"), playBuiltIn, form, window);
    }

    void harmoval() {
        auto* form = new harmoval::TForm1;
        app::ProgramWindow window(form);
        form->addMenus(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* triadLesson = form->findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        auto* lessonTimer = form->findChild<QTimer*>(QStringLiteral("Timer3"));
        QVERIFY(triadLesson != nullptr && lessonTimer != nullptr);
        const auto start = [triadLesson, lessonTimer] {
            triadLesson->click();
            QMetaObject::invokeMethod(lessonTimer, "timeout");
        };
        // This player's stop ends nothing: the lesson goes on between its chords, and the
        // command ends it there.
        const auto lessonGoesOn = [lessonTimer] { return lessonTimer->isActive(); };
        verifyStopsTheSound(QStringLiteral("&Lyt"), start, form, window, lessonGoesOn);
    }
};

QTEST_MAIN(StopSoundMenuTest)
#include "stop_sound_menu_test.moc"
