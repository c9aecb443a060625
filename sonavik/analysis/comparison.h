#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/tone_analysis.h"

// The recorded note and the tone rebuilt from its analysis, for the ear to compare: both at the
// recording's rate, as long as each other and equally loud, as WAV images the players play.
namespace sonavik {

// The note as Sonavik would rebuild it: the ten partials at k times the fundamental with their
// amplitudes and phases, under the envelope's straight lines, from the envelope's start to the
// end of its release (at most maxSeconds), full scale as in the recording.
std::vector<float> rebuiltNote(const analysis::ToneAnalysis& tone, int sampleRate,
                               double maxSeconds);

// The same stretch of the recording itself.
std::vector<float> recordedNote(std::span<const float> recording,
                                const analysis::ToneAnalysis& tone, int sampleRate,
                                double maxSeconds);

struct ComparisonImages {
    std::vector<std::uint8_t> original;
    std::vector<std::uint8_t> rebuilt;
};

// The two notes as 8-bit WAV images at sampleRate: the same power, the louder one's peak at 120
// of the 127 steps the 8-bit sound has (neither wraps).
ComparisonImages comparisonImages(std::span<const float> recording,
                                  const analysis::ToneAnalysis& tone, int sampleRate);

}  // namespace sonavik
