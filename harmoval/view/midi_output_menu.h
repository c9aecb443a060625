#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "formats/midi_tuning.h"
#include "live/event_queue.h"
#include "midi/midi_output.h"
#include "midi/tuning_sender.h"

class QAction;
class QActionGroup;
class QMenu;
class QTimer;
class QWidget;

namespace gui {
class Messages;
}

namespace harmoval {

class FrequencyTable;
class TuningDocument;

// «MIDI-udgang ▸»: Harmoval's tuning on another instrument (a digital piano over USB-MIDI, a
// software synthesizer). The output chosen (remembered between runs) is sent the document's
// tuning as MIDI Tuning Standard messages whenever it is chosen and whenever the tuning changes,
// at most one update per 20 ms while a slider is held and always the last; the notes played live
// in the window go to it too, and the lessons' chords where the pupil asks for them. Nothing is
// left sounding on it: a change of output, the window's close and the program's end let every
// note go. An output that vanishes gives one quiet note and is taken again when it comes back;
// one the system refuses to open is said in a message.
class MidiOutputMenu : public QObject {
    Q_OBJECT

  public:
    using PortsMaker = std::function<std::unique_ptr<midi::OutputPorts>()>;

    // ports: the MIDI system (by default RtMidi's), made at the first look at the outputs or at
    // once when an output was chosen in an earlier run.
    MidiOutputMenu(QWidget& window, const TuningDocument& document, gui::Messages& messages,
                   PortsMaker ports = {}, QObject* parent = nullptr);
    ~MidiOutputMenu() override;

    // «MIDI-udgang ▸», added to menu.
    QMenu* addTo(QMenu& menu);

    // Chooses the output of this name ("" for none), remembered between runs.
    void chooseOutput(const QString& name);
    // How the tuning is sent; remembered.
    void setTarget(const midi::TuningTarget& target);
    midi::TuningTarget target() const { return sender_.target(); }
    // «Spil lektionerne på MIDI-udgangen», remembered.
    void setLessonsToo(bool on);
    bool lessonsToo() const { return lessonsToo_; }

    // The document's tuning changed: sent when the schedule allows.
    void tuningChanged();
    // A note the window plays live (the computer keyboard or a MIDI keyboard), from any thread.
    void play(const live::Event& event);
    // A lesson's chord begins: the keys of its note indices sound on the output at the
    // frequencies the lesson plays them (frequencies), the chord before it let go. An empty
    // chord: the lesson's chord ended.
    void lessonChord(const std::vector<int>& noteIndices, const FrequencyTable& frequencies);
    // The window closes: every note lets go.
    void releaseAll();

    midi::MidiOutput* output() const { return output_.get(); }
    // The MIDI system from now on (before the first look at the outputs); for tests.
    void setPortsMaker(PortsMaker ports) { makePorts_ = std::move(ports); }
    // Looks at the outputs again now (the poll timer does so every second).
    void poll();
    // Where the quiet note of a vanished output goes (a tooltip by default); for tests.
    void setNoteShower(std::function<void(const QString&)> show) { showNote_ = std::move(show); }

  private:
    void makeOutput();
    void fillMenu();
    void sendDue();
    void sendTuningNow();
    formats::KeyFrequencies keysToSend() const;
    void tuningDialog();
    void opened();

    QWidget& window_;
    const TuningDocument& document_;
    gui::Messages& messages_;
    PortsMaker makePorts_;
    std::unique_ptr<midi::MidiOutput> output_;
    // What play() reads on the MIDI input's thread: set once, with the output.
    std::atomic<midi::MidiOutput*> playing_{nullptr};
    midi::TuningSender sender_;
    midi::SendSchedule schedule_;
    QTimer* sendTimer_ = nullptr;
    QTimer* pollTimer_ = nullptr;
    QPointer<QMenu> menu_;
    bool lessonsToo_ = false;
    bool lost_ = false;
    // The lesson's chord that sounds: its keys, and the frequencies they sound at meanwhile.
    std::vector<std::uint8_t> lessonKeys_;
    std::array<std::optional<long double>, 128> lessonHz_{};
    std::function<void(const QString&)> showNote_;
};

}  // namespace harmoval
