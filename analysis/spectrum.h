#pragma once

#include <complex>
#include <cstddef>
#include <span>
#include <vector>

// Spectra of stretches of a recording, by FFTW's real-to-complex transform (double precision).
namespace analysis {

// The 4-term Blackman-Harris window of n points (its side lobes lie 92 dB below the main lobe,
// which is 8 bins wide): the partials of a tone are measured through it, so that a weak partial
// beside a strong one is not buried under the strong one's leakage.
std::vector<double> blackmanHarris(std::size_t n);

// The spectrum of samples multiplied by window (of the same length), zero-padded to fftSize
// points (a power of two, at least the samples' count): fftSize / 2 + 1 bins from 0 Hz up to half
// the sample rate, bin i at i * sampleRate / fftSize Hz.
std::vector<std::complex<double>> windowedSpectrum(std::span<const float> samples,
                                                   std::span<const double> window,
                                                   std::size_t fftSize);

// The smallest power of two of at least n (n >= 1).
std::size_t powerOfTwoAtLeast(std::size_t n);

// A picture of how the spectrum changes over a recording: frames of frameSize samples (a power of
// two) every hop samples, each the levels in dB (0 dB full scale, floor at floorDb) of its first
// bins bins (0 Hz up).
struct Spectrogram {
    std::size_t frames = 0;
    std::size_t bins = 0;
    double secondsPerFrame = 0;
    double hzPerBin = 0;
    std::vector<float> levelsDb;  // frame by frame, bins each
};
Spectrogram spectrogram(std::span<const float> samples, int sampleRate, std::size_t frameSize,
                        std::size_t hop, std::size_t bins, double floorDb = -100.0);

}  // namespace analysis
