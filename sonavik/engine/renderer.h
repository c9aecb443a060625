#pragma once

#include "audio/sound_player.h"
#include "audio/wav_image.h"
#include "sonavik/engine/synth_state.h"

// The additive renderer: the whole melody, 5.5 s at the current sample rate, every note a sum of
// ten harmonic partials shaped by the shared envelope and optionally frequency-modulated by one
// shared modulator, the notes added in order 1 ... noteCount and the sum divided by the polyphony.
//
// Every sample's byte is that of the literal extended-precision arithmetic: a fast path computes
// the value in double with a proven bound on its distance from the literal value, and where the
// bound leaves the truncation open, or the melody lies outside the domain the bound is derived
// for, the literal arithmetic computes it. The parts and what only the tests and the benchmark
// reach are in renderer_testing.h.
namespace sonavik {

// Renders the melody into its WAV image without playing it. Writes polyphony and
// melodySampleCount; changes nothing else. The image is built in the usual order: the sample
// count, the header, then every sample in time order.
//
// Where magnitudeSum or the polyphony is 0 the mix would divide by zero: the melody is then
// silence (every sample byte 127), of the usual length.
//
// threadCount 0 uses up to the machine's cores; the samples are the same for any count.
audio::WavImage renderMelodyImage(SynthState& state, unsigned threadCount = 0);

// Renders the melody and plays it; returns when the sound has been heard to its end.
void renderMelody(SynthState& state, audio::SoundPlayer& player);

}  // namespace sonavik
