#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "audio/stream_player.h"
#include "live/live_engine.h"
#include "live/sounding_notes.h"
#include "midi/midi_input.h"

class QAction;
class QMenu;
class QTimer;

namespace gui {

// The computer keyboard as a piano for one window, played through the live voices: while
// «Spil med tastaturet» is on (remembered between runs) and the window has the focus, the keys of
// the two rows (live/keyboard_map.h, found by their place) play notes, Page Down and Page Up move
// them an octave, a held key's repeats are ignored, and losing the focus lets every note go. A text
// field, a spin box or a slider with the focus keeps its keys, and so does a key with Ctrl, Alt
// or Meta, so that no field, slider or shortcut changes.
//
// The tone and the frequencies come from the window's document when a key is pressed; the sound
// device opens on the first note with the wait the other sounds allow, and with no device the
// window carries on silently and says so once.
class LiveKeyboard : public QObject {
    Q_OBJECT

  public:
    using ToneOf = std::function<live::Tone()>;
    using FrequencyOf = std::function<double(int midiNote)>;

    LiveKeyboard(QWidget& window, ToneOf tone, FrequencyOf frequency, QObject* parent = nullptr);
    ~LiveKeyboard() override;

    // «Spil med tastaturet», checkable, «Klaveret på tastaturet…» (which keys play which notes),
    // «MIDI-indgang ▸» with the inputs found and «Lydudgang ▸», added to menu.
    QAction* addTo(QMenu& menu);

    // Where the live voices are heard: through JACK when a JACK server runs (automatic, the
    // default), through JACK or SDL as chosen (remembered between runs). A JACK chosen that does
    // not run, or will not take the program, leaves SDL's device.
    enum class Output { automatic, jack, sdl };
    Output output() const { return output_; }
    void chooseOutput(Output output);
    // "JACK" or "SDL" while the voices stream, "" before the first note and without a device.
    QString outputInUse() const;
    // The MIDI keyboard's input, made at the first look at the inputs (or at the start, when one
    // was chosen in an earlier run); none before.
    midi::MidiInput* midiInput() const { return midi_.get(); }
    // Chooses the input of this name ("" for none), remembered between runs.
    void chooseMidiInput(const QString& name);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // The notes sounding from the computer keyboard and the MIDI keyboard, lowest first: held, or
    // let go while the sustain pedal is down. A MIDI keyboard's notes count from the moment the
    // window's thread hears of them (within milliseconds of the voices).
    QList<int> heldNotes() const;
    // The MIDI note of the lower row's C.
    int lowestC() const { return lowestC_; }

    // Every held note at its frequency now (the tuning changed), its phase continuous.
    void retune();
    // The tone changed: heard from the next buffer on.
    void updateTone();
    // Lets every note go.
    void releaseAll();

    // Told of every note the keys and the MIDI input play, for an instrument on a MIDI output:
    // note on and off, the pedal, the bend, all notes off, whether or not a sound device plays
    // them here. It runs on the thread the note comes from (the window's, or the MIDI input's).
    // Set it once; it must stay callable while this object lives.
    using NoteTap = std::function<void(const live::Event&)>;
    void setNoteTap(NoteTap tap) {
        tap_ = std::move(tap);
        tapSet_.store(true, std::memory_order_release);
    }

    // For tests: a stream player instead of the SDL device (before the first note).
    void setStreamPlayer(std::unique_ptr<audio::StreamPlayer> player);
    live::Engine* engine() const { return engine_.get(); }

    // The live device's buffer at sampleRate: 128 frames at 11025 Hz, 256 above (11.6 ms at
    // 11025 and 22050, 5.8 ms at 44100).
    static int deviceFrames(int sampleRate);

  signals:
    // The notes sounding changed (heldNotes()).
    void notesChanged();
    // The octave keys moved the rows (lowestC()).
    void octaveChanged();
    // One note began to sound at hz, or stopped (its key let go, or the pedal lifted after it):
    // what a recording takes down.
    void noteStarted(int note, double hz);
    void noteStopped(int note);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyPress(QObject* watched, QKeyEvent& event);
    bool keyRelease(QKeyEvent& event);
    bool takesKeys(QObject* watched) const;
    bool ensureStream();
    void watchOpening();
    void post(const live::Event& event);
    // The window's side of every event, from the keys and from the MIDI input alike.
    void follow(const live::Event& event);
    void makeMidiInput();
    void fillMidiMenu();
    void fillOutputMenu();
    void showPicture();
    void stopStream();
    void pollMidi();
    void publishFrequencies();

    QWidget& window_;
    ToneOf tone_;
    FrequencyOf frequency_;
    QPointer<QAction> action_;
    bool enabled_ = false;
    int lowestC_;
    QMap<quint32, int> down_;  // scan code -> note it plays
    live::Tone current_;
    // Made once and kept while the MIDI input may post to it from its own thread.
    std::unique_ptr<live::Engine> engine_;
    std::unique_ptr<audio::StreamPlayer> stream_;
    int streamRate_ = 0;                  // the rate the stream runs at, 0 while it does not
    std::atomic<bool> streaming_{false};  // the MIDI thread may post to the voices
    bool failed_ = false;
    NoteTap tap_;
    // The MIDI input's thread calls tap_ only once it has been set.
    std::atomic<bool> tapSet_{false};
    live::SoundingNotes sounding_;
    midi::NoteFrequencies hz_;
    std::array<std::atomic<bool>, midi::kMidiNotes> midiHeld_{};
    std::unique_ptr<midi::MidiInput> midi_;
    QPointer<QMenu> midiMenu_;
    QPointer<QMenu> outputMenu_;
    QPointer<QWidget> picture_;  // «Klaveret på tastaturet», once opened
    Output output_ = Output::automatic;
    bool ownStream_ = true;  // made here (not handed in by a test)
    bool streamIsJack_ = false;
    QTimer* midiPoll_ = nullptr;
    QTimer* openWatch_ = nullptr;
    std::chrono::steady_clock::time_point openDeadline_;
};

}  // namespace gui
