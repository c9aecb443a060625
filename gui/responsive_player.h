#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/sound_player.h"

namespace platform {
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
//  - A request to close a window (the desktop's close button) is held as well and honoured after
//    the handler has returned, so closing never takes state away from under it.
// What does run is painting and Qt's own bookkeeping: expose, resize and move, repaint, layout
// and polish requests. Events and queued calls that the program itself posts (a zero-interval
// single shot, a queued connection) would run too: the programs post none, and must not start
// work that way.
//
// play() is meant for the GUI thread of a running QApplication. Without one, or when a sound is
// started while another plays, it plays without looking after the windows.
class ResponsivePlayer final : public platform::SoundPlayer {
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
    // The SDL2 player's position; none through another blocking player.
    std::optional<std::int64_t> playedSamples() const override;

    // Whether a sound is playing now (true only inside play()).
    bool isPlaying() const { return playing_; }

  private:
    std::unique_ptr<platform::SdlPlayer> sdl_;
    BlockingPlayer player_;
    bool playing_ = false;
};

}  // namespace gui
