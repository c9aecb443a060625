#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "audio/sound_player.h"

namespace audio {
class SdlPlayer;
}

namespace gui {

// Holds, while it exists, input as a sound holds it (below): Esc and a window's close call stop,
// and the rest is posted again, in order, on destruction.
class InputHold final : public QObject {
  public:
    enum class Reach {
        // Every widget and object of every top-level window but the menu bar and its menus: what
        // the windows' handlers would see while the event loop goes on.
        windows,
        // Every object of the application, the menus' too: for a wait of the caller's own, inside
        // which nothing may run that could start another sound.
        application,
    };
    explicit InputHold(std::function<void()> stop, Reach reach = Reach::windows);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

  private:
    void watch(QObject* object);

    struct Held {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::function<void()> stop_;
    std::vector<QPointer<QObject>> watched_;
    std::vector<Held> held_;
};

// The sound player for the programs' windows. start() and startSequence() return at once: the
// event loop goes on, the windows paint and answer the desktop, the menu bar opens and its "Stop
// lyden" works, and the sound's end is told (ended) when the device has played it.
//
// While a sound plays, no handler of the laid-out windows runs:
//  - Mouse, key, wheel, touch and context-menu input to the widgets of the program's windows
//    (every top-level window but the menu bar and its menus) is held and handled after the sound
//    has ended and its ended() has run, in the order it arrived.
//  - The windows' timers do not fire. A timer that fell due during the sound fires once after it;
//    the ticks it missed are not made up.
//  - Esc is not held: it stops the sound (stop()), and ended() follows at once.
//  - A request to close a window (the desktop's close button) stops the sound too, and is held
//    and honoured after the sound, so closing never takes state away from under a handler.
// The hold sits on the windows' own objects, never on the whole application: the menus and what
// Qt does for itself are left alone.
//
// play() and playSequence() play to the end before they return, in a wait of their own that
// paints the windows and holds the input of the whole application, the menus' too; they are for
// a fake blocking player in tests and for callers that cannot go on before the sound has been
// heard, which the programs' windows are not.
//
// When the SDL2 player finds no sound device, the program's main window shows, once per run, a
// note that it runs without sound (gui/no_sound_note.h).
//
// Everything is meant for the GUI thread of a running QApplication. Without one, or when a sound
// is played to its end while another plays, it plays without looking after the windows.
class ResponsivePlayer final : public audio::SoundPlayer {
  public:
    // Plays wavImage (a complete WAV memory image, as SoundPlayer::play takes it) and returns
    // when it has been heard, calling waitHook every few milliseconds while it waits.
    using BlockingPlayer = std::function<void(std::span<const std::uint8_t> wavImage,
                                              const std::function<void()>& waitHook)>;

    // Plays through SDL2.
    ResponsivePlayer();
    // Plays through another blocking player (tests use a fake one).
    explicit ResponsivePlayer(BlockingPlayer player);
    ~ResponsivePlayer() override;
    ResponsivePlayer(const ResponsivePlayer&) = delete;
    ResponsivePlayer& operator=(const ResponsivePlayer&) = delete;

    void play(std::span<const std::uint8_t> wavImage) override;
    // Plays the images back to back where the player can queue them (SDL2), each in turn
    // otherwise, looking after the windows as play() does for the whole sequence.
    void playSequence(audio::SoundSequence& sequence) override;

    // Through SDL2: the sound starts and the call returns; the SDL2 player is moved on from the
    // event loop every millisecond, and ended() runs when the device has played the sound.
    // Through a blocking player these play to the end as play() does, and tell ended() then.
    void start(std::vector<std::uint8_t> wavImage, Ended ended) override;
    void startSequence(std::unique_ptr<audio::SoundSequence> sequence, Ended ended) override;
    void prepare(std::int32_t sampleRate) override;

    // Ends the sound that plays now (a window's Esc or menu command): play() returns, or ended()
    // is told, within a few milliseconds, and the device gets no more of the sound.
    //
    // With HS_REPORT_SOUND_STOP set in the environment (to anything but empty or "0"), the SDL2
    // player prints "sound-stop <samples>" on stderr at each such stop: how many samples of the
    // sounds queued in a row on the device had been heard (SdlPlayer::deviceClockSamples less the
    // device's buffer; -1 for no device), so that a test of the real program can time the stop at
    // the device in samples.
    void stop() override;
    bool lastSoundStopped() const override { return stopped_; }
    // The SDL2 player's position in the sound it plays; none through another blocking player.
    std::optional<std::int64_t> playedSamples() const override;

    // Whether a sound is playing now (from its start until its end).
    bool isPlaying() const { return playing_; }

  private:
    // Whether start() and startSequence() go on at once: through SDL2, on the GUI thread, with no
    // sound playing already.
    bool startsOnDevice() const;
    // Holds the windows' input and starts the sound through SDL2 with startSound, which is handed
    // what the player must call when the device has played it.
    void startOnDevice(const std::function<void(Ended heard)>& startSound, Ended ended);
    void soundEnded(const Ended& ended);

    // Runs sound, which plays and calls the wait hook it is given while it waits: with the
    // windows looked after and input held, unless a sound plays already or this is not the GUI
    // thread.
    void playLookingAfterWindows(
        const std::function<void(const std::function<void()>& waitHook)>& sound);

    std::unique_ptr<audio::SdlPlayer> sdl_;
    BlockingPlayer player_;
    bool playing_ = false;
    bool stopped_ = false;
    bool reportStops_ = false;
    std::unique_ptr<InputHold> hold_;
    QTimer service_;
};

}  // namespace gui
