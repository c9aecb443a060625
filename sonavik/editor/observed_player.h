#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "audio/sound_player.h"

namespace sonavik::editor {

// The window's player as seen from outside: every image it plays is shown first to whoever
// watches (the tone panel draws the sound and follows it with its playhead), and the end of the
// sound is told as well. The player itself is the window's, which tests may replace at any time.
class ObservedPlayer final : public audio::SoundPlayer {
  public:
    using Starts = std::function<void(std::span<const std::uint8_t> wavImage)>;
    using Ends = std::function<void()>;

    explicit ObservedPlayer(const std::unique_ptr<audio::SoundPlayer>& player) : player_(player) {}

    void watch(Starts starts, Ends ends) {
        starts_ = std::move(starts);
        ends_ = std::move(ends);
    }

    void play(std::span<const std::uint8_t> wavImage) override {
        if (starts_)
            starts_(wavImage);
        // The end is told however the sound ends.
        struct Told {
            const Ends& ends;
            ~Told() {
                if (ends)
                    ends();
            }
        } const told{ends_};
        player_->play(wavImage);
    }

    void start(std::vector<std::uint8_t> wavImage, Ended ended) override {
        if (starts_)
            starts_(wavImage);
        player_->start(std::move(wavImage), [this, ended = std::move(ended)] {
            if (ends_)
                ends_();
            if (ended)
                ended();
        });
    }
    void prepare(std::int32_t sampleRate) override { player_->prepare(sampleRate); }

    // Stopping through this view stops the window's player: whoever holds it may end the sound.
    void stop() override { player_->stop(); }
    bool lastSoundStopped() const override { return player_->lastSoundStopped(); }
    std::optional<std::int64_t> playedSamples() const override { return player_->playedSamples(); }

  private:
    const std::unique_ptr<audio::SoundPlayer>& player_;
    Starts starts_;
    Ends ends_;
};

}  // namespace sonavik::editor
