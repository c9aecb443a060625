#pragma once

#include <cstdint>
#include <vector>

#include "sonavik/engine/synth_state.h"

// A literal transcription of Sonavik's melody synthesis, kept beside the program's renderer as the
// reference it is measured against: every partial of every note at every sample with the extended
// sine and cosine, nothing skipped, nothing shared between samples, no threads. It shares no code
// with the renderer except the WAV image's encoding (the header and the sample byte).
namespace reference {

// Polyphony of the melody, counted note against note.
std::int32_t polyphony(const sonavik::SynthState& state);

// Number of samples of the melody: melodyDurationMs * sampleRate div 1000.
std::int32_t sampleCount(const sonavik::SynthState& state);

// The 46 header bytes of the melody's WAV image: sampleCount samples at the state's sample rate.
std::vector<std::uint8_t> imageHeader(const sonavik::SynthState& state);

// The stored byte of sample p of the melody, mixed with the given polyphony. A silent melody
// (magnitudeSum or polyphony 0) is all 127.
std::uint8_t sampleByte(const sonavik::SynthState& state, std::int32_t polyphony, std::int32_t p);

// The sample bytes of the whole melody (no header).
std::vector<std::uint8_t> renderSampleBytes(const sonavik::SynthState& state);

}  // namespace reference
