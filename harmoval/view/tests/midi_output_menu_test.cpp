// Harmoval's tuning and notes on another instrument, through «MIDI-udgang ▸» as the teacher uses
// it, with a MIDI system of the test's own that keeps the bytes each output is sent. The tuning
// an instrument ends up with is read from those bytes as the MIDI Tuning Standard defines them and
// compared with the tuning worked out here from the sliders' positions.
#include "harmoval/view/midi_output_menu.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "app/program_window.h"
#include "gui/testing/find_child.h"
#include "gui/testing/function_player.h"
#include "gui/testing/message_recorder.h"
#include "gui/testing/settings.h"
#include "harmoval/model/frequency_table.h"
#include "harmoval/view/tform1.h"
#include "midi/fake_output_ports.h"

using gui::testing::findOrFail;
using harmoval::TForm1;
using Message = std::vector<std::uint8_t>;

namespace {

// What an instrument that takes every tuning message makes of the bytes it was sent: each key's
// pitch in cents above MIDI note 0 (keys never tuned stay equal-tempered).
struct Instrument {
    std::map<int, double> cents;
    std::array<double, 12> scaleOffsets{};  // of the scale/octave form, in cents
    int tuningMessages = 0;
    int mostChangesOfAKey = 0;
    std::vector<Message> notes;  // note on and off

    // The messages sent from the from-th on (the earlier ones tuned it too), up to the to-th.
    explicit Instrument(const std::vector<Message>& sent, std::size_t from = 0,
                        std::size_t to = SIZE_MAX) {
        for (int key = 0; key < 128; ++key)
            cents[key] = key * 100.0;
        std::map<int, int> changes;
        for (std::size_t at = 0; at < std::min(to, sent.size()); ++at) {
            const Message& m = sent[at];
            if (at < from && (m[0] & 0xF0) != 0xF0)
                continue;
            const bool counted = at >= from;
            if (m.size() > 7 && m[0] == 0xF0 && m[1] == 0x7F && m[3] == 0x08 && m[4] == 0x02) {
                tuningMessages += counted;
                for (std::size_t i = 7; i + 4 <= m.size(); i += 4) {
                    cents[m[i]] = m[i + 1] * 100.0 + (m[i + 2] << 7 | m[i + 3]) * 100.0 / 16384;
                    if (counted)
                        mostChangesOfAKey = std::max(mostChangesOfAKey, ++changes[m[i]]);
                }
            } else if (m.size() == 8 + 24 + 1 && m[0] == 0xF0 && m[4] == 0x09) {
                tuningMessages += counted;
                for (int pc = 0; pc < 12; ++pc)
                    scaleOffsets[static_cast<std::size_t>(pc)] =
                        ((m[8 + 2 * pc] << 7 | m[9 + 2 * pc]) - 8192) * 100.0 / 8192;
            } else if (counted && ((m[0] & 0xF0) == 0x90 || (m[0] & 0xF0) == 0x80)) {
                notes.push_back(m);
            }
        }
    }
};

// The cents above MIDI note 0 of key n as the window's sliders tune it: pitch class k's cents
// (k - 1) x 100 - position / 20 above a C of 261.6 Hz at key 60, in octaves.
double tunedCents(const TForm1& form, int key) {
    const int pitchClass = key % 12 + 1;
    double cents = 0;
    if (pitchClass > 1) {
        const auto* slider = findOrFail<QScrollBar>(&form, QStringLiteral("sb%1").arg(pitchClass));
        cents = (pitchClass - 1) * 100.0 - slider->value() / 20.0;
    }
    const double hz = 261.6 * std::pow(2.0, key / 12 - 5 + cents / 1200);
    return 6900 + 1200 * std::log2(hz / 440);
}

constexpr double kHalfStep = 50.0 / 16384;  // half the single-note form's resolution, in cents

struct Window {
    midi::testing::FakeSystem system;
    TForm1* form = new TForm1;
    app::ProgramWindow shell{form};
    gui::testing::MessageRecorder messages;
    QStringList notes;

    Window() {
        form->addMenus(shell);
        messages.attach(form->messages());
        form->setSoundPlayer(
            std::make_unique<gui::testing::FunctionPlayer>([](std::span<const std::uint8_t>) {}));
        form->midiOutput()->setPortsMaker(
            [this] { return std::make_unique<midi::testing::FakeOutputPorts>(system); });
        form->midiOutput()->setNoteShower([this](const QString& text) { notes << text; });
        shell.show();
    }
    QMenu* menu() const {
        auto* menu = shell.findChild<QMenu*>(QStringLiteral("mnuMidiUdgang"));
        if (menu != nullptr)
            emit menu->aboutToShow();
        return menu;
    }
    // The menu's command with this caption or object name.
    QAction* command(const QString& name) const {
        for (QAction* action : menu()->actions()) {
            if (action->text() == name || action->objectName() == name)
                return action;
        }
        return nullptr;
    }
    void choose(const QString& name) const {
        QAction* action = command(name);
        QVERIFY2(action != nullptr, qPrintable(name));
        action->trigger();
    }
    std::vector<Message>& sent(const std::string& output) { return system.sent[output]; }
    // Lets the window send what the schedule holds back.
    static void settle() { QTest::qWait(60); }
    void verifyTuned(const std::string& output) {
        const Instrument instrument(sent(output));
        for (int key = 1; key < 128; ++key)
            QVERIFY2(std::abs(instrument.cents.at(key) - tunedCents(*form, key)) <= kHalfStep,
                     qPrintable(QStringLiteral("key %1").arg(key)));
    }
    void key(QEvent::Type type, quint32 scanCode) const {
        QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, scanCode, 0, 0, QString());
        QApplication::sendEvent(form, &event);
    }
};

}  // namespace

class MidiOutputMenuTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        gui::testing::keepSettingsIn(dir_, QStringLiteral("harmoval"));
    }
    void init() { QSettings().clear(); }

    // Chosen, the output gets the whole tuning and every channel is told to use it; a preset, an
    // undo and a switch to the scale/octave form each bring the instrument to the window's tuning.
    void theTuningFollowsTheWindow() {
        Window w;
        QAction* none = w.command(QStringLiteral("midiUdgangIngen"));
        QVERIFY(none && none->isChecked());
        QVERIFY(w.command(QStringLiteral("Piano")));
        w.choose(QStringLiteral("Piano"));
        QVERIFY(w.command(QStringLiteral("Piano"))->isChecked());
        QCOMPARE(Instrument(w.sent("Piano")).tuningMessages, 2);
        QCOMPARE(w.sent("Piano").size(), std::size_t{2 + 16 * 8});
        w.verifyTuned("Piano");

        const std::size_t before = w.sent("Piano").size();
        QTest::mouseClick(findOrFail<QPushButton>(w.form, QStringLiteral("werck1")),
                          Qt::LeftButton);
        Window::settle();
        // Eleven sliders moved one after the other: one update, no key twice.
        QCOMPARE(Instrument(w.sent("Piano"), before).mostChangesOfAKey, 1);
        w.verifyTuned("Piano");

        w.form->undoStack().undo();
        Window::settle();
        w.verifyTuned("Piano");
        w.form->undoStack().redo();
        Window::settle();
        w.verifyTuned("Piano");

        // The scale/octave form: each pitch class's offset from equal temperament.
        const std::size_t single = w.sent("Piano").size();
        w.choose(QStringLiteral("midiSkalaOktav"));
        const Instrument scale(w.sent("Piano"), single);
        QCOMPARE(scale.tuningMessages, 1);
        for (int pc = 0; pc < 12; ++pc)
            QVERIFY(std::abs(scale.scaleOffsets[static_cast<std::size_t>(pc)] -
                             (tunedCents(*w.form, 60 + pc) - (6000 + pc * 100))) <= 50.0 / 8192);
        QCOMPARE(w.form->midiOutput()->target().form, midi::TuningForm::scaleOctave2Byte);
        QVERIFY(w.messages.messages().empty());
    }

    // Steps faster than the instrument is sent them: their last one always arrives, and no more
    // often than every 20 ms.
    void aHeldSliderSendsItsLastStep() {
        Window w;
        w.choose(QStringLiteral("Piano"));
        const std::size_t before = w.sent("Piano").size();
        auto* slider = findOrFail<QScrollBar>(w.form, QStringLiteral("sb5"));
        QElapsedTimer elapsed;
        elapsed.start();
        for (int i = 0; i < 40; ++i) {
            slider->setValue(slider->value() + 7);
            QTest::qWait(2);
        }
        const qint64 ms = elapsed.elapsed();
        Window::settle();
        const int messages = Instrument(w.sent("Piano"), before).tuningMessages;
        QVERIFY(messages >= 1);
        QVERIFY2(messages <= ms / 20 + 2,
                 qPrintable(QStringLiteral("%1 in %2 ms").arg(messages).arg(ms)));
        w.verifyTuned("Piano");
    }

    // The computer keyboard's notes play on the instrument, and each is let go: by its key, by a
    // change of output and by the window's close.
    void notesPlayedLiveAreLetGoEverywhere() {
        Window w;
        w.choose(QStringLiteral("Piano"));
        auto* play = w.shell.findChild<QAction*>(QStringLiteral("spilMedTastaturet"));
        QVERIFY(play);
        play->setChecked(true);
        w.key(QEvent::KeyPress, 52);  // C3: the lower row's C
        w.key(QEvent::KeyPress, 54);  // E3
        w.key(QEvent::KeyRelease, 52);
        QCOMPARE(Instrument(w.sent("Piano")).notes,
                 (std::vector<Message>{{0x90, 48, 100}, {0x90, 52, 100}, {0x80, 48, 0}}));
        w.sent("Piano").clear();
        w.choose(QStringLiteral("Synth"));
        QCOMPARE(w.sent("Piano"),
                 (std::vector<Message>{{0x80, 52, 0}, {0xB0, 64, 0}, {0xB0, 123, 0}}));
        w.key(QEvent::KeyPress, 56);  // G3, on the synthesizer now
        w.sent("Synth").clear();
        w.shell.close();
        QCOMPARE(Instrument(w.sent("Synth")).notes.front(), (Message{0x80, 55, 0}));
        play->setChecked(false);
    }

    // With «Spil lektionerne på MIDI-udgangen», the triad lesson's chords sound on the instrument
    // at the lesson's own pitches (its pure third is no key of the tuning), and the keys are the
    // tuning's again after it.
    void theLessonsPlayOnTheInstrument() {
        Window w;
        w.choose(QStringLiteral("Piano"));
        w.choose(QStringLiteral("midiLektioner"));
        QVERIFY(w.form->midiOutput()->lessonsToo());
        findOrFail<QRadioButton>(w.form, QStringLiteral("sp1"))->setChecked(true);
        const std::size_t before = w.sent("Piano").size();
        QTest::mouseClick(findOrFail<QPushButton>(w.form, QStringLiteral("BitBtn1")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(Instrument(w.sent("Piano"), before).notes.size() >= 3, 3000);
        {
            // The instrument as the first chord's notes begin.
            std::size_t firstNote = before;
            while ((w.sent("Piano")[firstNote][0] & 0xF0) != 0x90)
                ++firstNote;
            const Instrument first(w.sent("Piano"), before, firstNote + 3);
            QCOMPARE(first.notes,
                     (std::vector<Message>{{0x90, 60, 100}, {0x90, 64, 100}, {0x90, 67, 100}}));
            // C at 261 Hz with its pure third and fifth, as the lesson plays them.
            const auto centsOf = [](double hz) { return 6900 + 1200 * std::log2(hz / 440); };
            QVERIFY(std::abs(first.cents.at(60) - centsOf(261)) <= kHalfStep);
            QVERIFY(std::abs(first.cents.at(64) - centsOf(261 * 5.0 / 4)) <= kHalfStep);
            QVERIFY(std::abs(first.cents.at(67) - centsOf(261 * 3.0 / 2)) <= kHalfStep);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!findOrFail<QLabel>(w.form, QStringLiteral("DuHoer"))->isVisible(),
                                 8000);
        const Instrument after(w.sent("Piano"), before);
        QCOMPARE(after.notes.size(), std::size_t{12});  // two chords, each let go
        QCOMPARE(after.notes.back()[0], 0x80);
        w.verifyTuned("Piano");
    }

    // An output that goes away is said once, quietly; back again, it is sent the whole tuning. One
    // the system refuses to open is said in a message.
    void anOutputThatGoesAndComesBack() {
        Window w;
        w.choose(QStringLiteral("Piano"));
        w.system.there = {"Synth"};
        w.form->midiOutput()->poll();
        w.form->midiOutput()->poll();
        QCOMPARE(w.notes.size(), 1);
        QVERIFY(w.notes.front().contains(QStringLiteral("Piano")));
        QVERIFY(w.messages.messages().empty());
        QVERIFY(w.command(QStringLiteral("Piano (ikke tilsluttet)")));
        const std::size_t before = w.sent("Piano").size();
        w.system.there = {"Synth", "Piano"};
        w.form->midiOutput()->poll();
        QCOMPARE(Instrument(w.sent("Piano"), before).tuningMessages, 2);
        w.verifyTuned("Piano");

        w.system.refuses = "Synth";
        w.choose(QStringLiteral("Synth"));
        QCOMPARE(w.messages.messages().size(), std::size_t{1});
        QVERIFY(w.messages.messages().front().text.contains(QStringLiteral("Synth")));
    }

    // What was chosen is there again at the next start.
    void theChoicesAreRemembered() {
        {
            Window w;
            w.choose(QStringLiteral("Synth"));
            w.choose(QStringLiteral("midiSkalaOktav"));
            w.form->midiOutput()->setTarget({midi::TuningForm::scaleOctave2Byte, 0x10, 7});
        }
        Window again;
        QCOMPARE(again.form->midiOutput()->target(),
                 (midi::TuningTarget{midi::TuningForm::scaleOctave2Byte, 0x10, 7}));
        QTRY_COMPARE(again.system.open, std::string("Synth"));
        const Instrument synth(again.sent("Synth"));
        QCOMPARE(synth.tuningMessages, 1);
        QCOMPARE(again.sent("Synth").front()[2], 0x10);
    }
};

QTEST_MAIN(MidiOutputMenuTest)
#include "midi_output_menu_test.moc"
