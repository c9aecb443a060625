/*
 * Turns samples into spectra through FFTW. Both the single spectrum and the spectrogram fill a
 * transform's input with samples times window, run it and read the bins back. A plan is bound to
 * the two buffers it was made with, so the spectrogram makes one transform and refills its input
 * for each frame. The lock around planning is shared by all transforms, while running and reading
 * bins take none.
 */
#include "analysis/spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>
#include <stdexcept>

namespace analysis {
namespace {

// FFTW's planner is not thread-safe: plans are made and destroyed one at a time (running one is).
std::mutex& plannerLock() {
    static std::mutex lock;
    return lock;
}

// Memory from fftw_malloc has to go back through fftw_free, not delete; the void* lets one deleter
// serve both buffer types.
struct FftwFree {
    void operator()(void* p) const { fftw_free(p); }
};

// One transform of n points, with its buffers.
class RealTransform {
  public:
    // Real input gives a mirrored spectrum, so n / 2 + 1 complex bins hold all of it: 8 points
    // give 5 bins. The buffers come first because the plan keeps their addresses.
    explicit RealTransform(std::size_t n)
        : in_(static_cast<double*>(fftw_malloc(sizeof(double) * n))),
          out_(static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * (n / 2 + 1)))) {
        if (!in_ || !out_)
            throw std::bad_alloc();
        const std::lock_guard hold(plannerLock());
        plan_ = fftw_plan_dft_r2c_1d(static_cast<int>(n), in_.get(), out_.get(), FFTW_ESTIMATE);
        // The destructor does not run after a throw here, but the unique_ptr members still free
        // the buffers.
        if (plan_ == nullptr)
            throw std::bad_alloc();
    }
    ~RealTransform() {
        const std::lock_guard hold(plannerLock());
        fftw_destroy_plan(plan_);
    }
    RealTransform(const RealTransform&) = delete;
    RealTransform& operator=(const RealTransform&) = delete;

    double* input() { return static_cast<double*>(in_.get()); }
    void run() { fftw_execute(plan_); }
    std::complex<double> bin(std::size_t i) const {
        const auto* out = static_cast<const fftw_complex*>(out_.get());
        return {out[i][0], out[i][1]};
    }

  private:
    std::unique_ptr<double, FftwFree> in_;
    std::unique_ptr<fftw_complex, FftwFree> out_;
    fftw_plan plan_ = nullptr;
};

}  // namespace

std::vector<double> blackmanHarris(std::size_t n) {
    std::vector<double> w(n);
    // A single point would divide by n - 1 = 0 below.
    if (n == 1) {
        w[0] = 1.0;
        return w;
    }
    // The four terms add up to 1, the window's value at its middle.
    constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
    for (std::size_t i = 0; i < n; ++i) {
        const double x =
            2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1);
        w[i] = a0 - a1 * std::cos(x) + a2 * std::cos(2 * x) - a3 * std::cos(3 * x);
    }
    return w;
}

std::size_t powerOfTwoAtLeast(std::size_t n) {
    std::size_t p = 1;
    while (p < n)
        p *= 2;
    return p;
}

std::vector<std::complex<double>> windowedSpectrum(std::span<const float> samples,
                                                   std::span<const double> window,
                                                   std::size_t fftSize) {
    RealTransform fft(fftSize);
    double* in = fft.input();
    const std::size_t n = std::min({samples.size(), window.size(), fftSize});
    for (std::size_t i = 0; i < n; ++i)
        in[i] = static_cast<double>(samples[i]) * window[i];
    // fftw_malloc leaves the buffer uninitialised, so the padding must be written out.
    std::fill(in + n, in + fftSize, 0.0);
    fft.run();
    std::vector<std::complex<double>> bins(fftSize / 2 + 1);
    for (std::size_t i = 0; i < bins.size(); ++i)
        bins[i] = fft.bin(i);
    return bins;
}

Spectrogram spectrogram(std::span<const float> samples, int sampleRate, std::size_t frameSize,
                        std::size_t hop, std::size_t bins, double floorDb) {
    Spectrogram result;
    // Also keeps the unsigned subtraction below from wrapping.
    if (samples.size() < frameSize || frameSize < 2 || hop == 0 || sampleRate <= 0)
        return result;
    result.bins = std::min(bins, frameSize / 2 + 1);
    // Whole frames only: 10 samples, frames of 4 and a hop of 3 give 6 / 3 + 1 = 3, starting at 0,
    // 3 and 6.
    result.frames = (samples.size() - frameSize) / hop + 1;
    result.secondsPerFrame = static_cast<double>(hop) / sampleRate;
    result.hzPerBin = static_cast<double>(sampleRate) / static_cast<double>(frameSize);
    result.levelsDb.resize(result.frames * result.bins);
    const std::vector<double> window = blackmanHarris(frameSize);
    double windowSum = 0;
    for (double w : window)
        windowSum += w;
    RealTransform fft(frameSize);
    for (std::size_t f = 0; f < result.frames; ++f) {
        double* in = fft.input();
        for (std::size_t i = 0; i < frameSize; ++i)
            in[i] = static_cast<double>(samples[f * hop + i]) * window[i];
        fft.run();
        for (std::size_t b = 0; b < result.bins; ++b) {
            // A sine of amplitude 1 reads 0 dB at its bin.
            const double amplitude = 2.0 * std::abs(fft.bin(b)) / windowSum;
            // The logarithm of 0 is minus infinity, so a zero bin takes the floor directly; an
            // amplitude of 0.1 gives -20 dB.
            const double db = amplitude > 0 ? 20.0 * std::log10(amplitude) : floorDb;
            result.levelsDb[f * result.bins + b] = static_cast<float>(std::max(db, floorDb));
        }
    }
    return result;
}

}  // namespace analysis
