#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "audio/sound_player.h"

class QAction;
class QMenu;

namespace gui {

// A sound player that says, around every sound it plays, that a sound runs (true) and that it has
// ended (false); it plays through another player, which it owns.
class WatchedPlayer final : public audio::SoundPlayer {
  public:
    WatchedPlayer(std::unique_ptr<audio::SoundPlayer> player, std::function<void(bool)> running);

    void play(std::span<const std::uint8_t> wavImage) override;
    void playSequence(audio::SoundSequence& sequence) override;
    // A sound started runs from here until its ended().
    void start(std::vector<std::uint8_t> wavImage, Ended ended) override;
    void startSequence(std::unique_ptr<audio::SoundSequence> sequence, Ended ended) override;
    void prepare(std::int32_t sampleRate) override { player_->prepare(sampleRate); }
    void stop() override { player_->stop(); }
    bool lastSoundStopped() const override { return player_->lastSoundStopped(); }
    std::optional<std::int64_t> playedSamples() const override { return player_->playedSamples(); }

  private:
    std::unique_ptr<audio::SoundPlayer> player_;
    std::function<void(bool)> running_;
};

// A menu command with this property set to true stays enabled while a sound plays (it changes
// only how the window is shown, never the sound).
inline constexpr char kUsableDuringSound[] = "usableDuringSound";

// Adds the command "Stop lyden" to menu, with Esc as its shortcut, calling stop; it starts
// disabled, and the window enables it while its sound plays or its melody is being computed.
// (Meanwhile Esc reaches the sound before any shortcut, so the command and the key do the same.)
QAction* addStopSoundAction(QMenu& menu, const std::function<void()>& stop);

// A sound runs (true) or has ended (false): "Stop lyden" (stop, as addStopSoundAction made it)
// is enabled while it runs, and every other command of the menu bar that holds it is disabled
// meanwhile, so that no command runs under the sound; the menus themselves still open. The
// commands disabled here are enabled again at the end, the others stay as they were.
void soundRunningInMenus(QAction& stop, bool running);

}  // namespace gui
