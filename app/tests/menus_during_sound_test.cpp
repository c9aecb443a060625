// Both programs' menu bars during every kind of sound, on a real X server with the real players
// (SDL's disk driver as the device): a click on the menu's title opens it while the sound plays,
// "Stop lyden" in it stops the sound, and the menu's other commands wait for the sound's end.
// The click goes through the X server as a pupil's does (xdotool).
#include <unistd.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/program_window.h"
#include "harmoval/view/ear_training.h"
#include "harmoval/view/tform1.h"
#include "sonavik/editor/tform1.h"

namespace {

QAction* command(QMenu& menu, const QString& objectName) {
    for (QAction* action : menu.actions()) {
        if (action->objectName() == objectName)
            return action;
    }
    return nullptr;
}

QMenu* menuOf(app::ProgramWindow& window, const QString& caption) {
    for (QAction* top : window.menuBar()->actions()) {
        if (top->menu() != nullptr && top->text() == caption)
            return top->menu();
    }
    return nullptr;
}

void clickAt(const QWidget& widget, QPoint at) {
    const QPoint global = widget.mapToGlobal(at);
    QProcess::execute(QStringLiteral("xdotool"), {"mousemove", QString::number(global.x()),
                                                  QString::number(global.y()), "click", "1"});
}

}  // namespace

class MenusDuringSoundTest : public QObject {
    Q_OBJECT

    // What sounds, how to start it, and how to tell that it sounds.
    struct Sound {
        std::function<void()> start;
        std::function<bool()> sounds;
    };

    // Opens menu during the sound, then chooses "Stop lyden" there; the sound must have stopped
    // well before it would have ended by itself.
    static void verifyMenuDuringSound(app::ProgramWindow& window, QMenu& menu, const Sound& sound,
                                      QAction* waitsForTheSound) {
        QAction* stop = command(menu, QStringLiteral("actStopLyden"));
        QVERIFY(stop != nullptr);
        sound.start();
        QTRY_VERIFY_WITH_TIMEOUT(sound.sounds(), 5000);
        QVERIFY(stop->isEnabled());
        bool soundedAtOpen = false;
        bool heldAtOpen = false;
        qint64 openedAfterMs = -1;
        QElapsedTimer sinceClick;
        const QMetaObject::Connection opened = connect(&menu, &QMenu::aboutToShow, [&] {
            openedAfterMs = sinceClick.elapsed();
            soundedAtOpen = sound.sounds();
            heldAtOpen = waitsForTheSound == nullptr || !waitsForTheSound->isEnabled();
        });
        // The click has been made once xdotool has returned; the window has not yet seen it.
        clickAt(*window.menuBar(), window.menuBar()->actionGeometry(menu.menuAction()).center());
        sinceClick.start();
        QTRY_VERIFY_WITH_TIMEOUT(menu.isVisible(), 3000);
        disconnect(opened);
        qInfo("the menu opened %lld ms after the click", static_cast<long long>(openedAfterMs));
        // On the order of events, not on a time: it opened while the sound was playing.
        QVERIFY(soundedAtOpen);
        QVERIFY2(heldAtOpen, "another command could run under the sound");
        clickAt(menu, menu.actionGeometry(stop).center());
        QTRY_VERIFY_WITH_TIMEOUT(!sound.sounds(), 3000);
        QTRY_VERIFY(!stop->isEnabled());
        if (waitsForTheSound != nullptr)
            QVERIFY(waitsForTheSound->isEnabled());
    }

  private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb") ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("needs the xcb platform and xdotool");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        capture_ = std::filesystem::temp_directory_path() /
                   ("menus_during_sound_" + std::to_string(::getpid()) + ".raw");
        ::setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
    }
    void cleanupTestCase() { std::filesystem::remove(capture_); }

    void harmoval_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("a triad") << "triad";
        QTest::newRow("a chorale") << "chorale";
        QTest::newRow("between a lesson's chords") << "between";
        QTest::newRow("the held chord") << "held";
    }
    void harmoval() {
        QFETCH(QString, what);
        auto* form = new harmoval::TForm1;
        app::ProgramWindow window(form);
        form->addMenus(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMenu* menu = menuOf(window, QStringLiteral("&Lyt"));
        QVERIFY(menu != nullptr);
        QAction* test = command(*menu, QStringLiteral("actLyttetest"));
        QVERIFY(test != nullptr);
        auto* lessonTimer = form->findChild<QTimer*>(QStringLiteral("Timer3"));
        auto* lessonText = form->findChild<QLabel*>(QStringLiteral("DuHoer"));
        const auto button = [form](const char* name) {
            return form->findChild<QPushButton*>(QString::fromLatin1(name));
        };
        // A sound plays while the listening test's command waits for its end.
        const auto chordSounds = [test] { return !test->isEnabled(); };
        Sound sound;
        QAction* waits = test;
        if (what == "triad" || what == "chorale") {
            QPushButton* lesson = button(what == "triad" ? "BitBtn1" : "BitBtn2");
            sound.start = [lesson] { lesson->click(); };
            sound.sounds = [chordSounds, lessonTimer] {
                return chordSounds() && lessonTimer->isActive();
            };
        } else if (what == "between") {
            // The triad lesson's pause after its first chord (steps 2 and 3).
            QPushButton* lesson = button("BitBtn1");
            sound.start = [lesson, chordSounds] {
                lesson->click();
                QTRY_VERIFY_WITH_TIMEOUT(chordSounds(), 5000);
                QTRY_VERIFY_WITH_TIMEOUT(!chordSounds(), 5000);
            };
            sound.sounds = [lessonTimer, lessonText] {
                return lessonTimer->isActive() && lessonText->isVisible();
            };
            waits = nullptr;
        } else {
            harmoval::EarTraining& ear = form->earTraining();
            sound.start = [&ear] { ear.startHeldChord(); };
            sound.sounds = [&ear] { return ear.isHolding(); };
            waits = nullptr;
        }
        verifyMenuDuringSound(window, *menu, sound, waits);
        if (what != "held")
            QVERIFY(lessonText->isHidden());
    }

    void sonavik() {
        auto* form = new sonavik::editor::TForm1;
        app::ProgramWindow window(form);
        form->addMenus(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMenu* menu = menuOf(window, QStringLiteral("&Lyd"));
        QVERIFY(menu != nullptr);
        QMenu* files = menuOf(window, QStringLiteral("&Filer"));
        QVERIFY(files != nullptr && !files->actions().isEmpty());
        QAction* open = files->actions().front();
        QVERIFY(open->isEnabled());
        auto* builtIn = form->findChild<QPushButton*>(QStringLiteral("BTTolvin"));
        QVERIFY(builtIn != nullptr);
        // The built-in melody: 5.5 s.
        const Sound melody{[builtIn] { builtIn->click(); }, [open] { return !open->isEnabled(); }};
        verifyMenuDuringSound(window, *menu, melody, open);
    }

  private:
    std::filesystem::path capture_;
};

QTEST_MAIN(MenusDuringSoundTest)
#include "menus_during_sound_test.moc"
