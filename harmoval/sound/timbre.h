#pragma once

#include <array>
#include <cstdint>

#include "audio/voice_block.h"
#include "audio/wav_image.h"
#include "harmoval/model/frequency_table.h"
#include "harmoval/sound/chords.h"
#include "live/live_engine.h"

// The tone Harmoval's chords are played in: the lessons' own timbre, built in, or another the
// pupil chose (a Sonavik instrument's partials and envelope). The built-in timbre keeps the
// lessons' renderers and their bytes; another is rendered from its partials. No Qt.
namespace harmoval::sound {

inline constexpr int kTimbrePartials = audio::kVoiceHarmonics;

// The largest value the built-in timbre's voice reaches, 1 + 0.11 + 0.041 / 10: a chosen timbre's
// partials are scaled so that the sizes of their amplitudes add up to it, so that no chord of
// either is louder at its peak or clips.
inline constexpr long double kBuiltInMagnitudeSum = 1.1141L;

struct Timbre {
    bool builtIn = true;
    // Partial k's sine and cosine amplitude at [k - 1], per voice. The built-in timbre's are its
    // own (partials 1, 3 and 5 in sine).
    std::array<long double, kTimbrePartials> sines{};
    std::array<long double, kTimbrePartials> cosines{};
    // The envelope of a live note: the rise to its peak, the fall to the sustain (a share of the
    // peak, 0 ... 1), the release after the key is let go.
    std::int32_t attackMs = 0;
    std::int32_t decayMs = 0;
    std::int32_t releaseMs = 0;
    long double sustainShare = 1;

    bool operator==(const Timbre&) const = default;
};

// The lessons' timbre.
Timbre builtInTimbre();

// A timbre of these partials (scaled to kBuiltInMagnitudeSum; all zero stays silent) and envelope.
Timbre partialTimbre(const std::array<long double, kTimbrePartials>& sines,
                     const std::array<long double, kTimbrePartials>& cosines, std::int32_t attackMs,
                     std::int32_t decayMs, std::int32_t releaseMs, long double sustainShare);

// The size of each partial's amplitude, sqrt(sine^2 + cosine^2).
std::array<double, kTimbrePartials> partialMagnitudes(const Timbre& timbre);

// The three-voice chord in a timbre: the built-in's is renderThreeVoiceChord's, byte for byte;
// another's sample is amplitude x the sum over the sounding voices (0 Hz is silent) of the
// timbre's partials at the voice's phase 2 pi f i / rate.
audio::WavImage renderThreeVoiceChord(const FrequencyTable& frequencies, std::int32_t sampleRate,
                                      const ThreeVoices& notes, std::int32_t durationMs,
                                      std::uint8_t amplitude, const Timbre& timbre);
// The same for four voices at kFourVoiceSampleRate (the built-in: renderFourVoiceChord's).
audio::WavImage renderFourVoiceChord(const FrequencyTable& frequencies, const FourVoices& notes,
                                     std::int32_t durationMs, std::uint8_t amplitude,
                                     const Timbre& timbre);

// The live voices' tone: the built-in's is liveChordTone's; another's has its partials and its
// envelope at sampleRate, three voices at the peak as loud as the lessons' chord.
live::Tone liveTone(const Timbre& timbre, std::int32_t sampleRate);

}  // namespace harmoval::sound
