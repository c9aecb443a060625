#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "harmoval/sound/chords.h"

// A literal transcription of the held chord: every sample by itself in extended precision, each
// voice's gain stepped and its phase formed from the sample's index, the sines of the lessons'
// chords taken of it. The held chord's tests compare it with the held chord and the benchmark
// times both; no program links it.
namespace harmoval::sound::reference {

class LiteralHeldChord {
  public:
    using Voices = std::array<double, 3>;

    LiteralHeldChord(std::int32_t sampleRate, const Voices& hz,
                     std::uint8_t amplitude = kChordAmplitude);
    void retune(const Voices& hz);
    void release();
    void fill(std::span<std::uint8_t> samples);

  private:
    struct Voice {
        double hz = 0;
        long double offset = 0;
        std::int64_t from = 0;
        long double gain = 0;
        long double target = 0;
    };
    long double phaseAt(const Voice& voice, std::int64_t i) const;

    std::int32_t sampleRate_;
    std::uint8_t amplitude_;
    long double fadeStep_;
    std::array<Voice, 3> voices_{};
    std::int64_t position_ = 0;
};

}  // namespace harmoval::sound::reference
