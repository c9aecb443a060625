// The recording reader and the analysis on any bytes: the reader accepts only what it can
// describe (a rate and a channel count it takes, samples that are numbers), and the analysis of
// what it read either names its failure or gives values inside their ranges.
#include <cmath>
#include <string>

#include "analysis/recording.h"
#include "analysis/tone_analysis.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const analysis::RecordingRead read = analysis::readRecordingBytes({data, size});
    const auto* recording = std::get_if<analysis::Recording>(&read);
    if (recording == nullptr)
        return 0;
    FUZZ_CHECK(recording->sampleRate >= 1 && recording->sampleRate <= 768000,
               std::to_string(recording->sampleRate));
    FUZZ_CHECK(recording->channels >= 1, std::to_string(recording->channels));
    FUZZ_CHECK(!recording->samples.empty(), "a recording without samples");
    for (float v : recording->samples)
        FUZZ_CHECK(std::isfinite(v), "a sample that is not a number");

    // The analysis of the first second at most (a fuzz run tries many inputs a second).
    const std::size_t n =
        std::min(recording->samples.size(), static_cast<std::size_t>(recording->sampleRate));
    const analysis::AnalysisOutcome outcome =
        analysis::analyseTone({recording->samples.data(), n}, recording->sampleRate);
    const auto* tone = std::get_if<analysis::ToneAnalysis>(&outcome);
    if (tone == nullptr)
        return 0;
    FUZZ_CHECK(tone->fundamentalHz >= analysis::kLowestFundamentalHz * 0.9 &&
                   tone->fundamentalHz <= analysis::kHighestFundamentalHz * 1.1,
               std::to_string(tone->fundamentalHz));
    FUZZ_CHECK(tone->stableBegin < tone->stableEnd && tone->stableEnd <= n, "the stable part");
    for (const analysis::Partial& p : tone->partials) {
        FUZZ_CHECK(std::isfinite(p.amplitude) && p.amplitude >= 0, std::to_string(p.amplitude));
        FUZZ_CHECK(p.phaseDegrees >= -180.0 && p.phaseDegrees <= 180.0,
                   std::to_string(p.phaseDegrees));
        FUZZ_CHECK(std::isfinite(p.centsFromHarmonic), "cents");
    }
    const analysis::EnvelopeFit& e = tone->envelope;
    for (double ms : {e.startMs, e.attackMs, e.decayMs, e.releaseStartMs, e.releaseMs})
        FUZZ_CHECK(std::isfinite(ms) && ms >= 0, std::to_string(ms));
    FUZZ_CHECK(e.sustainLevel >= 0 && e.peakLevel >= e.sustainLevel * 0.999,
               std::to_string(e.sustainLevel) + " " + std::to_string(e.peakLevel));
    return 0;
}
