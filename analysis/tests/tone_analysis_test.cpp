#include "analysis/tone_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "synthetic_tone.h"

namespace analysis {
namespace {

using testing::SyntheticTone;

double centsBetween(double f, double reference) {
    return 1200 * std::log2(f / reference);
}
double db(double a, double reference) {
    return 20 * std::log10(a / reference);
}
double degreesApart(double a, double b) {
    return std::abs(std::remainder(a - b, 360.0));
}

// Amplitudes falling from 1 to 0.01 (-40 dB) over ten partials, each with a phase of its own.
SyntheticTone spread(int rate, double f0) {
    SyntheticTone t;
    t.sampleRate = rate;
    t.fundamentalHz = f0;
    t.seconds = 1.5;
    t.releaseStartMs = 1400;
    t.releaseMs = 50;
    t.startMs = 20;
    t.attackMs = 30;
    for (int k = 1; k <= 10; ++k)
        t.partials[k - 1] = {std::pow(10.0, -40.0 * (k - 1) / 9 / 20), 37.0 * k * k - 90, 0};
    return t;
}

struct ToneCase {
    std::string name;
    SyntheticTone tone;
    bool steady;  // the phases can be compared
    friend void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<ToneCase> toneCases() {
    std::vector<ToneCase> cases;
    for (const int rate : {11025, 22050, 44100, 48000, 96000})
        cases.push_back({"spread_at_" + std::to_string(rate), spread(rate, 220), true});
    cases.push_back({"low_voice_98Hz", spread(44100, 98), true});
    cases.push_back({"high_1046Hz", spread(48000, 1046.5), true});
    {
        // Partial 1 missing: the ear hears 150 Hz, and so must the analysis.
        SyntheticTone t = spread(44100, 150);
        t.partials[0].amplitude = 0;
        cases.push_back({"missing_fundamental", t, true});
    }
    {
        // A clarinet's even partials 30 dB below the odd ones.
        SyntheticTone t = spread(44100, 147);
        for (int k = 2; k <= 10; k += 2)
            t.partials[k - 1].amplitude *= 0.0316;
        cases.push_back({"clarinet_weak_even", t, true});
    }
    {
        // A low voice: the first partial 25 dB below the second and third.
        SyntheticTone t = spread(44100, 110);
        t.partials[0].amplitude = 0.056;
        t.partials[1].amplitude = 1;
        t.partials[2].amplitude = 1;
        cases.push_back({"weak_first_partial", t, true});
    }
    {
        // A piano string: f_k = k f0 sqrt(1 + B k^2) / sqrt(1 + B).
        SyntheticTone t = spread(44100, 130.8);
        const double b = 4e-4;
        for (int k = 1; k <= 10; ++k)
            t.partials[k - 1].cents = 1200 * std::log2(std::sqrt((1 + b * k * k) / (1 + b)));
        cases.push_back({"inharmonic_string", t, false});
    }
    {
        SyntheticTone t = spread(44100, 261.6);
        t.vibratoCents = 5;
        cases.push_back({"vibrato_5_cents", t, false});
    }
    {
        SyntheticTone t = spread(44100, 196);
        t.noiseDb = -40;
        cases.push_back({"white_noise_40dB_below", t, true});
    }
    return cases;
}

class ToneAccuracy : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneAccuracy, PitchPartialsAndPhasesComeBackAsMade) {
    const SyntheticTone& t = GetParam().tone;
    const AnalysisOutcome outcome = analyseTone(testing::synthesise(t), t.sampleRate);
    ASSERT_TRUE(std::holds_alternative<ToneAnalysis>(outcome))
        << static_cast<int>(std::get<AnalysisFailure>(outcome));
    const ToneAnalysis& a = std::get<ToneAnalysis>(outcome);
    // The fundamental is partial 1's frequency (k f0 where it is missing).
    const double f0 = t.fundamentalHz * std::exp2(t.partials[0].cents / 1200);
    EXPECT_NEAR(centsBetween(a.fundamentalHz, f0), 0.0, 1.0);

    double largest = 0;
    for (const auto& p : t.partials)
        largest = std::max(largest, p.amplitude);
    const double phase1 = t.partials[0].amplitude > 0 ? t.partials[0].phaseDegrees : 0;
    for (int k = 1; k <= 10; ++k) {
        const testing::SyntheticPartial& made = t.partials[k - 1];
        const Partial& found = a.partials[k - 1];
        if (made.amplitude < largest * 0.0099 || k * t.fundamentalHz >= t.sampleRate / 2.0 * 0.98)
            continue;
        SCOPED_TRACE("partial " + std::to_string(k));
        EXPECT_TRUE(found.found);
        EXPECT_NEAR(db(found.amplitude, made.amplitude), 0.0, 0.5);
        EXPECT_NEAR(found.centsFromHarmonic, made.cents - t.partials[0].cents, 1.0);
        if (GetParam().steady && t.partials[0].amplitude > 0) {
            EXPECT_LT(degreesApart(found.phaseDegrees, made.phaseDegrees - k * phase1), 5.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tones, ToneAccuracy, ::testing::ValuesIn(toneCases()),
                         [](const auto& info) { return info.param.name; });

// The envelope's times within 10 ms and its levels within 2 %.
struct EnvelopeCase {
    const char* name;
    double f0, start, attack, decay, releaseStart, release, peak, sustain;
    friend void PrintTo(const EnvelopeCase& c, std::ostream* os) { *os << c.name; }
};

class EnvelopeAccuracy : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeAccuracy, TimesAndLevelsComeBackAsMade) {
    const EnvelopeCase& c = GetParam();
    SyntheticTone t = spread(44100, c.f0);
    t.seconds = 2.0;
    t.startMs = c.start;
    t.attackMs = c.attack;
    t.decayMs = c.decay;
    t.releaseStartMs = c.releaseStart;
    t.releaseMs = c.release;
    t.peakLevel = c.peak;
    t.sustainLevel = c.sustain;
    const AnalysisOutcome outcome = analyseTone(testing::synthesise(t), t.sampleRate);
    ASSERT_TRUE(std::holds_alternative<ToneAnalysis>(outcome));
    const ToneAnalysis& a = std::get<ToneAnalysis>(outcome);
    // The curve's levels are the tone's amplitude: that of one sine of the same power.
    double power = 0;
    for (const auto& p : t.partials)
        power += p.amplitude * p.amplitude;
    const double unit = std::sqrt(power);
    const EnvelopeFit& e = a.envelope;
    EXPECT_NEAR(e.startMs, c.start, 10);
    EXPECT_NEAR(e.attackMs, c.attack, 10);
    EXPECT_NEAR(e.decayMs, c.decay, 10);
    EXPECT_NEAR(e.releaseStartMs, c.releaseStart, 10);
    EXPECT_NEAR(e.releaseMs, c.release, 10);
    EXPECT_NEAR(e.peakLevel / unit, c.peak, 0.02 * c.peak);
    EXPECT_NEAR(e.sustainLevel / unit, c.sustain, 0.02 * c.sustain);
    // The stable part lies within the sustain.
    EXPECT_GE(a.stableBegin * 1000.0 / t.sampleRate, c.start + c.attack + c.decay);
    EXPECT_LE(a.stableEnd * 1000.0 / t.sampleRate, c.releaseStart);
}

INSTANTIATE_TEST_SUITE_P(
    Envelopes, EnvelopeAccuracy,
    ::testing::Values(EnvelopeCase{"adsr", 220, 100, 50, 150, 1500, 300, 1.0, 0.5},
                      EnvelopeCase{"block", 220, 0, 0, 0, 1800, 0, 0.8, 0.8},
                      EnvelopeCase{"slow_attack_low", 110, 200, 400, 0, 1600, 100, 0.6, 0.6},
                      EnvelopeCase{"short_release_high", 880, 50, 10, 30, 1900, 20, 0.9, 0.3}),
    [](const auto& info) { return std::string(info.param.name); });

// What is not one note is refused with its reason.
TEST(BadRecordings, AreRefusedWithTheirReason) {
    const auto failure = [](const std::vector<float>& x, int rate) {
        const AnalysisOutcome o = analyseTone(x, rate);
        return std::holds_alternative<AnalysisFailure>(o)
                   ? std::optional(std::get<AnalysisFailure>(o))
                   : std::nullopt;
    };
    EXPECT_EQ(failure(std::vector<float>(44100, 0.0f), 44100), AnalysisFailure::kSilent);
    // A tone at -60 dB full scale.
    SyntheticTone quiet = spread(44100, 220);
    for (auto& p : quiet.partials)
        p.amplitude *= 0.001;
    EXPECT_EQ(failure(testing::synthesise(quiet), 44100), AnalysisFailure::kSilent);
    // Driven into the rails: a tone twice full scale, cut off at 1.
    std::vector<float> loud = testing::synthesise(spread(44100, 220));
    for (float& v : loud)
        v = std::clamp(v * 2.0f, -1.0f, 1.0f);
    EXPECT_EQ(failure(loud, 44100), AnalysisFailure::kClipped);
    // 30 ms of a tone: too short for anything; 100 ms of a 40 Hz tone: too short for its pitch.
    SyntheticTone brief = spread(44100, 440);
    brief.seconds = 0.03;
    EXPECT_EQ(failure(testing::synthesise(brief), 44100), AnalysisFailure::kTooShort);
    SyntheticTone low = spread(44100, 40);
    low.seconds = 0.12;
    low.attackMs = 1;
    low.startMs = 0;
    low.releaseStartMs = 120;
    low.releaseMs = 0;
    EXPECT_EQ(failure(testing::synthesise(low), 44100), AnalysisFailure::kTooShort);
    // White noise has no pitch.
    SyntheticTone noise;
    noise.partials[0].amplitude = 0.3;
    noise.noiseDb = 0;
    std::vector<float> hiss = testing::synthesise(noise);
    std::vector<float> onlyNoise(hiss.size());
    {
        SyntheticTone silent = noise;
        silent.partials[0].amplitude = 1e-9;
        std::mt19937 random(3);
        std::normal_distribution<float> n(0.0f, 0.2f);
        for (float& v : onlyNoise)
            v = n(random);
    }
    EXPECT_EQ(failure(onlyNoise, 44100), AnalysisFailure::kNoPitch);
    // Too short a recording at any rate, and a rate nobody records at.
    EXPECT_EQ(failure({}, 44100), AnalysisFailure::kTooShort);
    EXPECT_EQ(failure(std::vector<float>(100, 0.5f), 10), AnalysisFailure::kTooShort);
}

TEST(Clipping, IsFlatTopsNotLoudness) {
    // A sine at full scale is loud but whole; the same cut at 0.9 of its peak is clipped.
    std::vector<float> sine(44100);
    for (std::size_t i = 0; i < sine.size(); ++i)
        sine[i] = static_cast<float>(std::sin(2 * std::numbers::pi * 50 * i / 44100.0));
    EXPECT_FALSE(isClipped(sine));
    for (float& v : sine)
        v = std::clamp(v * 1.1f, -0.99f, 0.99f);
    EXPECT_TRUE(isClipped(sine));
}

}  // namespace
}  // namespace analysis
