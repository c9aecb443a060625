#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace audio {

// Sounds that follow each other with no gap between them, such as the chords of a chorale: the
// player asks for each next image while the one before it still sounds, so that it can queue it
// behind it, and says when each begins to be heard.
class SoundSequence {
  public:
    virtual ~SoundSequence() = default;
    // The next complete WAV memory image, or an empty vector when the sequence is over. May take
    // the time the image needs to be computed.
    virtual std::vector<std::uint8_t> next() = 0;
    // Whether next() would return without waiting. A player that can queue asks for the next
    // image once it is ready, or when the sound before it is about to end.
    virtual bool nextReady() const { return true; }
    // Image number index (from 0) of the sequence begins to be heard.
    virtual void began(std::size_t index) { static_cast<void>(index); }
};

// Something that plays complete WAV memory images: play() returns only when the image has been
// heard to its end (the image belongs to the caller and stays valid for the whole call); start()
// returns at once and tells ended() when the sound has been heard, so that the caller's thread
// goes on meanwhile.
//
// The programs use the SDL2 player; tests put a capturing player in its place.
class SoundPlayer {
  public:
    // Told once when a sound started by start() or startSequence() has been heard to its end, or
    // has been stopped. It may start the next sound.
    using Ended = std::function<void()>;

    virtual ~SoundPlayer() = default;
    virtual void play(std::span<const std::uint8_t> wavImage) = 0;

    // Starts wavImage (the player keeps it until the end) and returns; ended() follows when it
    // has been heard. A player that cannot play asynchronously plays it here and tells ended()
    // before it returns.
    virtual void start(std::vector<std::uint8_t> wavImage, Ended ended) {
        play(wavImage);
        if (ended)
            ended();
    }
    // start() for a sequence (the player keeps it until the end), as playSequence plays it.
    virtual void startSequence(std::unique_ptr<SoundSequence> sequence, Ended ended) {
        playSequence(*sequence);
        if (ended)
            ended();
    }

    // A sound of sampleRate (samples per second) will follow soon: a player that opens a device
    // opens it now, or keeps the one it has open, so that the sound begins as soon as it comes.
    virtual void prepare(std::int32_t sampleRate) { static_cast<void>(sampleRate); }

    // Ends the sound that plays now, if the player can: play or playSequence then returns at
    // once, as if the sound had ended. Does nothing when no sound plays.
    virtual void stop() {}
    // Whether the last sound was ended by stop() before its end.
    virtual bool lastSoundStopped() const { return false; }

    // While play() runs (asked from a wait hook or a repaint it allows): how many samples of the
    // sound now heard the device has played so far. No value when nothing plays or the player
    // cannot tell.
    virtual std::optional<std::int64_t> playedSamples() const { return std::nullopt; }

    // Plays the images of sequence one after the other and returns when the last has been heard
    // (or the sound was stopped: no further image is asked for then). A player that cannot queue
    // one sound behind another plays each
    // in turn, telling began() just before.
    virtual void playSequence(SoundSequence& sequence) {
        for (std::size_t index = 0;; ++index) {
            const std::vector<std::uint8_t> image = sequence.next();
            if (image.empty())
                return;
            sequence.began(index);
            play(image);
            if (lastSoundStopped())
                return;
        }
    }
};

}  // namespace audio
