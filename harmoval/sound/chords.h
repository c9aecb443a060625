#pragma once

#include <array>
#include <cstdint>

#include "audio/sound_player.h"
#include "audio/wav_image.h"
#include "harmoval/model/frequency_table.h"

// The chords of Harmoval: three or four voices of one fixed odd-harmonic timbre, each voice on a
// note index of the frequency table, rendered whole into a WAV memory image and played to its end.
namespace harmoval::sound {

using ThreeVoices = std::array<int, 3>;
using FourVoices = std::array<int, 4>;

// The four-voice chords always sound at this rate, whatever the program's sample-rate setting.
inline constexpr std::int32_t kFourVoiceSampleRate = 11025;
// The level every chord of the lessons is played at.
inline constexpr std::uint8_t kChordAmplitude = 20;

// Renders a three-voice chord: durationMs of sound at sampleRate (the program's setting), each
// sample amplitude x (S1 - 0.11 S3 + 0.041 S5 / 10), where Sh sums sin(h x phase) over the voices.
// A voice reads frequencies[note] in Hz; 0 Hz (and a note outside the table) is a silent voice.
// The table is only read. A duration or rate that gives no samples renders an empty image.
audio::WavImage renderThreeVoiceChord(const FrequencyTable& frequencies, std::int32_t sampleRate,
                                      const ThreeVoices& notes, std::int32_t durationMs,
                                      std::uint8_t amplitude);

// The same for four voices at kFourVoiceSampleRate, with the fifth-harmonic term divided by 11.
audio::WavImage renderFourVoiceChord(const FrequencyTable& frequencies, const FourVoices& notes,
                                     std::int32_t durationMs, std::uint8_t amplitude);

// How many threads compute a chord of sampleCount samples: one per 2048 samples, at most 8 and
// never more than the CPUs the process may run on.
std::int32_t chordThreadCount(std::int32_t sampleCount);

// Render the chord and play it through player; return when it has been heard to its end.
void playThreeVoiceChord(const FrequencyTable& frequencies, audio::SoundPlayer& player,
                         std::int32_t sampleRate, const ThreeVoices& notes, std::int32_t durationMs,
                         std::uint8_t amplitude);
void playFourVoiceChord(const FrequencyTable& frequencies, audio::SoundPlayer& player,
                        const FourVoices& notes, std::int32_t durationMs, std::uint8_t amplitude);

}  // namespace harmoval::sound
