#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "audio/stream_player.h"
#include "audio/voice_block.h"
#include "harmoval/sound/chords.h"
#include "harmoval/sound/timbre.h"

// A chord that sounds until it is stopped, for tuning by ear: the three-voice timbre of the
// lessons' chords, made as the device asks for it. Blocks of samples are computed in vectors
// (audio/voice_block.h) with a bound on their distance from the extended-precision arithmetic of
// the lessons' chords, which computes only the samples whose byte the bound leaves open: every
// byte is that arithmetic's.
namespace harmoval::sound {

// How long a voice takes to fade in or out (a voice that starts or stops while the others sound,
// and all voices when the chord is released).
inline constexpr std::int32_t kHeldFadeMs = 10;

class HeldChord final : public audio::SampleSource {
  public:
    // The frequency of each voice in Hz; 0 Hz is a silent voice.
    using Voices = std::array<double, 3>;

    // Sample i of a chord that has not been retuned is sample i of the lessons' three-voice chord
    // of these voices (renderThreeVoiceChord), however long it sounds: each sample is computed
    // from its index, with no loop.
    HeldChord(std::int32_t sampleRate, const Voices& hz, std::uint8_t amplitude = kChordAmplitude);
    // The chord in another timbre: a timbre with cosine partials, which would start with a jump,
    // fades in over kHeldFadeMs.
    HeldChord(std::int32_t sampleRate, const Voices& hz, const Timbre& timbre,
              std::uint8_t amplitude = kChordAmplitude);

    // New frequencies from the next sample on. A voice that keeps sounding changes its
    // frequency with its phase continuous, so the wave has no jump; a voice that starts or stops
    // fades in or out over kHeldFadeMs.
    void retune(const Voices& hz);
    // Every voice fades out; silent() once they have.
    void release();
    bool silent() const;

    // Samples made so far.
    std::int64_t position() const { return position_; }
    const Voices& voices() const { return target_; }

    void fill(std::span<std::uint8_t> samples) override;

  private:
    struct Voice {
        double hz = 0;           // the frequency it sounds at (kept while it fades out)
        long double offset = 0;  // its phase at sample `from`
        std::int64_t from = 0;   // the sample its frequency last changed at
        long double gain = 0;    // 0 ... 1
        long double target = 0;  // where the gain is going
    };
    long double phaseAt(const Voice& voice, std::int64_t i) const;
    // Samples computed together: the voices' phases and gains of a block stay in the cache.
    static constexpr std::size_t kBlockFrames = 256;
    using BlockGains = std::array<std::array<long double, kBlockFrames>, 3>;
    // Sample i of the block in a chosen timbre, in extended precision.
    long double chosenAt(const BlockGains& gains, std::size_t i) const;
    void fillBlock(std::span<std::uint8_t> samples);

    std::int32_t sampleRate_;
    std::uint8_t amplitude_;
    Timbre chosen_;
    audio::VoiceTimbre timbre_;
    long double fadeStep_;
    std::array<Voice, 3> voices_{};
    Voices target_{};
    std::int64_t position_ = 0;
};

}  // namespace harmoval::sound
