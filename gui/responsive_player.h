#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "audio/sound_player.h"

namespace audio {
class SdlPlayer;
}

namespace gui {

// The sound player for the programs' windows. Like every SoundPlayer, play() returns only when
// the sound has been heard to its end, so the handler that started it goes on after the sound.
// Unlike a plain blocking call, the windows keep painting and answering the desktop meanwhile,
// so no desktop takes a program playing an 8-second chorale for one that has hung.
//
// While a sound plays, no handler of the program runs:
//  - Mouse, key, wheel, touch and context-menu input is held and handled after the handler that
//    played the sound has returned to the event loop, in the order it arrived.
//  - Timers do not fire. A timer that fell due during the sound fires once when the event loop
//    runs again; the ticks it missed are not made up.
//  - Esc is not held: it stops the sound (stop()), and the handler goes on as after the sound's
//    end, at once.
//  - A request to close a window (the desktop's close button) stops the sound too, and is held
//    and honoured as soon as the handler has returned, so closing never takes state away from
//    under it.
// What does run is painting and Qt's own bookkeeping: expose, resize and move, repaint, layout
// and polish requests. Events and queued calls that the program itself posts (a zero-interval
// single shot, a queued connection) would run too: the programs post none, and must not start
// work that way.
//
// When the SDL2 player finds no sound device, the program's main window shows, once per run, a
// note that it runs without sound (gui/no_sound_note.h).
//
// play() is meant for the GUI thread of a running QApplication. Without one, or when a sound is
// started while another plays, it plays without looking after the windows.
// Waits on the GUI thread for work running on another thread (a melody's rendering) until
// finished() is true, looking after the windows as play() does during a sound: painting goes on,
// input and timers are held for afterwards, Esc and a window's close call stop() (Esc goes no
// further; the close comes back afterwards), and eachPass runs every few milliseconds. Off the
// GUI thread it only waits.
void waitLookingAfterWindows(const std::function<bool()>& finished,
                             const std::function<void()>& stop,
                             const std::function<void()>& eachPass = {});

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

    // Ends the sound that plays now (a window's Esc or menu command): play() returns within a few
    // milliseconds, and the device gets no more of the sound.
    void stop() override;
    bool lastSoundStopped() const override { return stopped_; }
    // The SDL2 player's position in the sound it plays; none through another blocking player.
    std::optional<std::int64_t> playedSamples() const override;

    // Whether a sound is playing now (true only inside play()).
    bool isPlaying() const { return playing_; }

  private:
    // Runs sound, which plays and calls the wait hook it is given while it waits: with the
    // windows looked after and input held, unless a sound plays already or this is not the GUI
    // thread.
    void playLookingAfterWindows(
        const std::function<void(const std::function<void()>& waitHook)>& sound);

    std::unique_ptr<audio::SdlPlayer> sdl_;
    BlockingPlayer player_;
    bool playing_ = false;
    bool stopped_ = false;
};

}  // namespace gui
