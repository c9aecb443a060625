#include "gui/live_keyboard.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <memory>

#include "audio/dummy_jack.h"
#include "gui/keyboard_picture.h"
#include "gui/testing/settings.h"
#include "midi/test_keyboard.h"

namespace {

// A device that opens at once and is never asked: the notes go into the engine's queue.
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

live::Tone sineTone() {
    live::Tone tone;
    tone.sines[0] = 1;
    tone.peak = tone.sustain = 40;
    return tone;
}

double equalHz(int note) {
    return 440 * std::pow(2.0, (note - 69) / 12.0);
}

// A key as the system delivers it: its place (scan code), the letter the layout prints on it.
void key(QWidget* to, QEvent::Type type, quint32 scanCode, Qt::Key qtKey, const QString& text,
         bool autoRepeat = false) {
    QKeyEvent event(type, qtKey, Qt::NoModifier, scanCode, 0, 0, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

}  // namespace

class LiveKeyboardTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir settings_;
    std::unique_ptr<QWidget> window_;
    QLineEdit* field_ = nullptr;
    QSlider* slider_ = nullptr;
    QPushButton* button_ = nullptr;
    std::unique_ptr<gui::LiveKeyboard> keyboard_;

  private slots:
    void initTestCase() { gui::testing::keepSettingsIn(settings_, QStringLiteral("live")); }

    void init() {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        field_ = new QLineEdit(window_.get());
        slider_ = new QSlider(Qt::Horizontal, window_.get());
        button_ = new QPushButton(QStringLiteral("x"), window_.get());
        layout->addWidget(field_);
        layout->addWidget(slider_);
        layout->addWidget(button_);
        keyboard_ = std::make_unique<gui::LiveKeyboard>(*window_, sineTone, equalHz);
        keyboard_->setStreamPlayer(std::make_unique<QuietStream>());
        keyboard_->setEnabled(true);
        window_->show();
    }
    void cleanup() {
        keyboard_.reset();
        window_.reset();
    }

    // The same three keys on a Danish, a German and a French keyboard (Z/Y/W, S, Q/Q/A): the notes
    // follow the keys' places, not what they print.
    void layoutsPlayTheSameNotes() {
        struct Layout {
            const char* name;
            Qt::Key z, s, q;
        };
        const Layout layouts[] = {{"da", Qt::Key_Z, Qt::Key_S, Qt::Key_Q},
                                  {"de", Qt::Key_Y, Qt::Key_S, Qt::Key_Q},
                                  {"fr", Qt::Key_W, Qt::Key_S, Qt::Key_A}};
        for (const Layout& layout : layouts) {
            key(button_, QEvent::KeyPress, 52, layout.z, QString());
            key(button_, QEvent::KeyPress, 39, layout.s, QString());
            key(button_, QEvent::KeyPress, 24, layout.q, QString());
            QCOMPARE(keyboard_->heldNotes(), (QList<int>{48, 49, 60}));
            key(button_, QEvent::KeyRelease, 52, layout.z, QString());
            key(button_, QEvent::KeyRelease, 39, layout.s, QString());
            key(button_, QEvent::KeyRelease, 24, layout.q, QString());
            QVERIFY2(keyboard_->heldNotes().isEmpty(), layout.name);
        }
    }

    // Repeats of a held key play nothing new, and the repeats' releases let nothing go.
    void autoRepeatIsIgnored() {
        QSignalSpy changes(keyboard_.get(), &gui::LiveKeyboard::notesChanged);
        key(button_, QEvent::KeyPress, 53, Qt::Key_X, "x");
        for (int i = 0; i < 3; ++i) {
            key(button_, QEvent::KeyRelease, 53, Qt::Key_X, "x", true);
            key(button_, QEvent::KeyPress, 53, Qt::Key_X, "x", true);
        }
        QCOMPARE(keyboard_->heldNotes(), QList<int>{50});
        QCOMPARE(changes.count(), 1);
        key(button_, QEvent::KeyRelease, 53, Qt::Key_X, "x");
        QVERIFY(keyboard_->heldNotes().isEmpty());
    }

    // The octave keys move what the next key plays; a note held across the move is let go as
    // the note it was.
    void octaveKeysMoveTheRows() {
        key(button_, QEvent::KeyPress, 52, Qt::Key_Z, "z");
        key(button_, QEvent::KeyPress, 0, Qt::Key_PageUp, QString());
        key(button_, QEvent::KeyPress, 54, Qt::Key_C, "c");
        QCOMPARE(keyboard_->heldNotes(), (QList<int>{48, 64}));
        key(button_, QEvent::KeyRelease, 52, Qt::Key_Z, "z");
        QCOMPARE(keyboard_->heldNotes(), QList<int>{64});
        key(button_, QEvent::KeyPress, 0, Qt::Key_PageDown, QString());
        QCOMPARE(keyboard_->lowestC(), 48);
    }

    void focusLossLetsEveryNoteGo() {
        key(button_, QEvent::KeyPress, 52, Qt::Key_Z, "z");
        key(button_, QEvent::KeyPress, 54, Qt::Key_C, "c");
        QCOMPARE(keyboard_->heldNotes().size(), 2);
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(window_.get(), &deactivate);
        QVERIFY(keyboard_->heldNotes().isEmpty());
        // The key's own release afterwards changes nothing.
        key(button_, QEvent::KeyRelease, 52, Qt::Key_Z, "z");
        QVERIFY(keyboard_->heldNotes().isEmpty());
    }

    // A text field and a slider keep their keys; keys with Ctrl stay shortcuts; nothing plays while
    // the keyboard is off.
    void fieldsSlidersAndShortcutsKeepTheirKeys() {
        field_->setFocus();
        QTest::keyClick(field_, Qt::Key_Z);
        key(field_, QEvent::KeyPress, 53, Qt::Key_X, "x");
        QCOMPARE(field_->text(), QStringLiteral("zx"));
        key(slider_, QEvent::KeyPress, 0, Qt::Key_PageUp, QString());
        QCOMPARE(keyboard_->lowestC(), 48);
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier, 52, 0, 0, "z");
        QApplication::sendEvent(button_, &ctrl);
        QVERIFY(keyboard_->heldNotes().isEmpty());

        keyboard_->setEnabled(false);
        key(button_, QEvent::KeyPress, 52, Qt::Key_Z, "z");
        QVERIFY(keyboard_->heldNotes().isEmpty());
    }

    // A MIDI keyboard's notes are shown as the computer keyboard's are: sounding while held or
    // under the pedal, each start and stop told with the note's frequency, and all of them gone
    // with a keyboard unplugged mid-note. Through a JACK server of the test's own.
    void midiNotesAreFollowedAsKeysAre() {
        if (!audio::testing::jackdInstalled())
            QSKIP("jackd is not installed (Debian's jackd2)");
        audio::testing::DummyJack jack("live-keyboard-test");
        QVERIFY(jack.started());
        std::unique_ptr<RtMidiOut> keys = midi::testing::plugInKeyboard();
        QVERIFY(keys);
        QMenu menu;
        keyboard_->addTo(menu);
        emit menu.findChild<QMenu*>(QStringLiteral("mnuMidiIndgang"))->aboutToShow();
        QString port;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                keyboard_->midiInput()->poll();
                for (const std::string& name : keyboard_->midiInput()->ports()) {
                    if (name.find("keys") != std::string::npos)
                        port = QString::fromStdString(name);
                }
                return !port.isEmpty();
            }(),
            5000);
        keyboard_->chooseMidiInput(port);
        QTRY_VERIFY(keyboard_->midiInput()->isOpen());
        QTest::qWait(100);  // the connection is made

        QSignalSpy started(keyboard_.get(), &gui::LiveKeyboard::noteStarted);
        QSignalSpy stopped(keyboard_.get(), &gui::LiveKeyboard::noteStopped);
        const auto send = [&](std::vector<unsigned char> message) { keys->sendMessage(&message); };
        send({0x90, 60, 100});
        send({0x90, 64, 80});
        QTRY_COMPARE(keyboard_->heldNotes(), (QList<int>{60, 64}));
        QCOMPARE(started.count(), 2);
        QCOMPARE(started[0][0].toInt(), 60);
        QCOMPARE(started[0][1].toDouble(), equalHz(60));
        send({0xB0, 64, 127});  // the pedal down: a key let go sounds on
        send({0x80, 60, 0});
        send({0x90, 67, 90});
        QTRY_COMPARE(keyboard_->heldNotes(), (QList<int>{60, 64, 67}));
        QCOMPARE(stopped.count(), 0);
        send({0xB0, 64, 0});
        QTRY_COMPARE(keyboard_->heldNotes(), (QList<int>{64, 67}));
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(stopped[0][0].toInt(), 60);

        keys.reset();  // unplugged with two notes held
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                keyboard_->midiInput()->poll();
                return keyboard_->heldNotes().isEmpty();
            }(),
            5000);
        QCOMPARE(stopped.count(), 3);
    }

    // «Lydudgang»: automatic takes the JACK server that runs, SDL is taken when chosen, and the
    // choice is kept for the next run. The notes reach the server's port (the samples themselves
    // are audio's JACK tests).
    void theOutputIsJackWhereAServerRuns() {
        if (!audio::testing::jackdInstalled())
            QSKIP("jackd is not installed (Debian's jackd2)");
        audio::testing::DummyJack jack("live-output-test");
        QVERIFY(jack.started());
        keyboard_.reset();
        QSettings().remove(QStringLiteral("live/midiInput"));  // no keyboard opens the output early
        auto own = std::make_unique<gui::LiveKeyboard>(*window_, sineTone, equalHz);
        own->setEnabled(true);
        QMenu menu;
        own->addTo(menu);
        auto* outputs = menu.findChild<QMenu*>(QStringLiteral("mnuLydudgang"));
        QVERIFY(outputs);
        emit outputs->aboutToShow();
        QStringList captions;
        for (QAction* a : outputs->actions())
            captions << a->text() + (a->isChecked() ? " (x)" : "") +
                            (a->isEnabled() ? "" : " (off)");
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Automatisk (JACK når en JACK-server kører) (x)"),
                              QStringLiteral("JACK"), QStringLiteral("Lydkortet gennem SDL"),
                              QString(), QStringLiteral("En JACK-server kører (off)")}));
        QCOMPARE(own->outputInUse(), QString());
        key(button_, QEvent::KeyPress, 52, Qt::Key_Z, "z");
        QCOMPARE(own->outputInUse(), QStringLiteral("JACK"));
        QTRY_VERIFY(own->engine()->lastNoteOnPosition() >= 0);  // the server's cycles asked for it
        key(button_, QEvent::KeyRelease, 52, Qt::Key_Z, "z");
        emit outputs->aboutToShow();
        QCOMPARE(outputs->actions().back()->text(), QStringLiteral("Spiller nu gennem JACK"));

        // SDL chosen: the next note goes there (and, with no sound card here, nowhere).
        outputs->actions()[2]->trigger();
        QCOMPARE(own->output(), gui::LiveKeyboard::Output::sdl);
        QCOMPARE(own->outputInUse(), QString());
        own.reset();
        gui::LiveKeyboard again(*window_, sineTone, equalHz);
        QCOMPARE(again.output(), gui::LiveKeyboard::Output::sdl);
        again.chooseOutput(gui::LiveKeyboard::Output::automatic);
    }

    // «Klaveret på tastaturet…»: every key named on the piano key it plays, both rows' names
    // where both play a note, and a key held filled in.
    void thePictureNamesTheKeysAndShowsThoseHeld() {
        struct Named {
            int semitone;
            const char* keys;
        };
        const Named named[] = {{0, "Z"},    {1, "S"},  {11, "M"}, {12, ", Q"}, {15, "Æ 3"},
                               {16, "- E"}, {17, "R"}, {24, "I"}, {30, "´"},   {31, "¨"}};
        for (const Named& n : named)
            QCOMPARE(gui::KeyboardPicture::keysOf(n.semitone), QString::fromUtf8(n.keys));
        for (int s = 0; s < gui::KeyboardPicture::kSemitones; ++s)
            QVERIFY2(!gui::KeyboardPicture::keysOf(s).isEmpty(), qPrintable(QString::number(s)));

        QMenu menu;
        keyboard_->addTo(menu);
        menu.findChild<QAction*>(QStringLiteral("klaverPaaTastaturetVis"))->trigger();
        auto* picture = window_->findChild<gui::KeyboardPicture*>();
        QVERIFY(picture);
        QVERIFY(picture->window()->isVisible());
        // C's white key, away from its name: white, then filled while Z is held.
        const QPoint c(gui::KeyboardPicture::kWhiteWidth / 2,
                       gui::KeyboardPicture::kWhiteHeight - 40);
        QCOMPARE(picture->grab().toImage().pixelColor(c), QColor(Qt::white));
        key(button_, QEvent::KeyPress, 52, Qt::Key_Z, "z");
        QVERIFY(picture->grab().toImage().pixelColor(c) != QColor(Qt::white));
        key(button_, QEvent::KeyRelease, 52, Qt::Key_Z, "z");
        QCOMPARE(picture->grab().toImage().pixelColor(c), QColor(Qt::white));
    }

    // With no MIDI system at all (no JACK server, no /dev/snd/seq) the menu says so in a line of
    // its own, and choosing nothing is all there is.
    void noMidiSystemIsSaidQuietly() {
        if (QFile::exists(QStringLiteral("/dev/snd/seq")))
            QSKIP("this machine has ALSA's sequencer");
        qputenv("JACK_DEFAULT_SERVER", "hs-live-keyboard-test-nobody");
        QMenu menu;
        keyboard_->addTo(menu);
        auto* midiMenu = menu.findChild<QMenu*>(QStringLiteral("mnuMidiIndgang"));
        QVERIFY(midiMenu);
        emit midiMenu->aboutToShow();
        QStringList captions;
        for (QAction* a : midiMenu->actions())
            captions << a->text() + (a->isEnabled() ? "" : " (off)");
        QCOMPARE(captions,
                 (QStringList{
                     QStringLiteral("Ingen"),
                     QStringLiteral("Ingen MIDI-forbindelse (hverken ALSA eller JACK) (off)")}));
        QVERIFY(keyboard_->midiInput());
        QVERIFY(!keyboard_->midiInput()->available());
    }
};

QTEST_MAIN(LiveKeyboardTest)
#include "live_keyboard_test.moc"
