#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "audio/stream_player.h"
#include "live/live_engine.h"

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

    // «Spil med tastaturet», checkable, added to menu.
    QAction* addTo(QMenu& menu);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    // The notes sounding from the keyboard, lowest first.
    QList<int> heldNotes() const;
    // The MIDI note of the lower row's C.
    int lowestC() const { return lowestC_; }

    // Every held note at its frequency now (the tuning changed), its phase continuous.
    void retune();
    // The tone changed: heard from the next buffer on.
    void updateTone();
    // Lets every note go.
    void releaseAll();

    // For tests: a stream player instead of the SDL device (before the first note).
    void setStreamPlayer(std::unique_ptr<audio::StreamPlayer> player);
    live::Engine* engine() const { return engine_.get(); }

    // The live device's buffer at sampleRate: 128 frames at 11025 Hz, 256 above (11.6 ms at
    // 11025 and 22050, 5.8 ms at 44100).
    static int deviceFrames(int sampleRate);

  signals:
    // The notes sounding changed (heldNotes()).
    void notesChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyPress(QObject* watched, QKeyEvent& event);
    bool keyRelease(QKeyEvent& event);
    bool takesKeys(QObject* watched) const;
    bool ensureStream();
    void watchOpening();
    void post(const live::Event& event);

    QWidget& window_;
    ToneOf tone_;
    FrequencyOf frequency_;
    QPointer<QAction> action_;
    bool enabled_ = false;
    int lowestC_;
    QMap<quint32, int> down_;  // scan code -> note it plays
    live::Tone current_;
    std::unique_ptr<live::Engine> engine_;
    std::unique_ptr<audio::StreamPlayer> stream_;
    bool failed_ = false;
    QTimer* openWatch_ = nullptr;
    std::chrono::steady_clock::time_point openDeadline_;
};

}  // namespace gui
