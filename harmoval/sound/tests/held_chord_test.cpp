// The held chord: the lessons' bytes while the tuning stays, no jump and no gap when it changes.
#include "harmoval/sound/held_chord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "harmoval/sound/chords.h"
#include "harmoval/sound/reference/held_chord_reference.h"

namespace {

using harmoval::sound::HeldChord;
using Bytes = std::vector<std::uint8_t>;

constexpr std::int32_t kRate = 11025;

// A table with the voices' frequencies on note indices 1, 2 and 3.
harmoval::FrequencyTable table(const HeldChord::Voices& hz) {
    harmoval::FrequencyTable t;
    for (int k = 0; k < 3; ++k)
        t[k + 1] = hz[static_cast<std::size_t>(k)];
    return t;
}

// The lessons' chord of these voices, its samples only.
Bytes lessonChord(const HeldChord::Voices& hz, std::int32_t ms) {
    const auto image = harmoval::sound::renderThreeVoiceChord(table(hz), kRate, {1, 2, 3}, ms, 20);
    return Bytes(image.bytes().begin() + 46, image.bytes().end());
}

Bytes take(HeldChord& chord, std::size_t count, std::size_t chunk = 256) {
    Bytes out(count);
    for (std::size_t at = 0; at < count; at += chunk)
        chord.fill(std::span(out).subspan(at, std::min(chunk, count - at)));
    return out;
}

// Over b[from, to).
int largestStep(const Bytes& b, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int step = 0;
    for (std::size_t i = from + 1; i < std::min(to, b.size()); ++i)
        step = std::max(step, std::abs(int{b[i]} - int{b[i - 1]}));
    return step;
}

std::size_t longestRun(const Bytes& b, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    std::size_t longest = 0, run = 0;
    for (std::size_t i = from; i < std::min(to, b.size()); ++i) {
        run = i > from && b[i] == b[i - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

const HeldChord::Voices kCMajorWerckmeister{261, 327.0, 390.0};
const HeldChord::Voices kCMajorPure{261, 326.25, 391.5};
const HeldChord::Voices kInterval{261, 327.0, 0};

TEST(HeldChord, InAFixedTuningIsTheLessonsChordWithoutALoop) {
    for (const HeldChord::Voices& hz : {kCMajorWerckmeister, kInterval}) {
        HeldChord chord(kRate, hz);
        // Twice the lessons' 2000 ms, in device-sized pieces of several sizes.
        const Bytes held = take(chord, 44100, 333);
        const Bytes lesson = lessonChord(hz, 4000);
        ASSERT_EQ(lesson.size(), held.size());
        EXPECT_TRUE(held == lesson);
        EXPECT_EQ(held.front(), 127);
        const Bytes twoSeconds = lessonChord(hz, 2000);
        EXPECT_TRUE(std::equal(twoSeconds.begin(), twoSeconds.end(), held.begin()));
    }
}

TEST(HeldChord, ChangesWithoutAJumpOrAGap) {
    struct Case {
        const char* name;
        HeldChord::Voices from, to;
    };
    const Case cases[] = {
        {"a tempered to a pure triad", kCMajorWerckmeister, kCMajorPure},
        {"a pure to a tempered triad", kCMajorPure, kCMajorWerckmeister},
        {"the triad to an interval (a voice fades out)", kCMajorWerckmeister, kInterval},
        {"an interval to the triad (a voice fades in)", kInterval, kCMajorPure},
        {"another key", kCMajorPure, {293, 367.0, 440.0}},
    };
    for (const Case& c : cases) {
        // Change at several places of the wave, among them the middle of a device buffer.
        for (const std::size_t at : {1000u, 1234u, 5001u}) {
            HeldChord chord(kRate, c.from);
            Bytes held = take(chord, at, 100);
            chord.retune(c.to);
            const Bytes after = take(chord, 11025);
            held.insert(held.end(), after.begin(), after.end());
            // Around the change (and the fade), against the wave's own before and after it: a
            // voice keeps its phase, so the relative phases of the voices, and with them the
            // wave's shape, are those the chord goes on with.
            const std::size_t fade = kRate * harmoval::sound::kHeldFadeMs / 1000;
            const std::size_t near = at - 50, far = at + fade + 50;
            const int ownStep =
                std::max(largestStep(held, 0, near + 1), largestStep(held, far - 1));
            const std::size_t ownRun = std::max(longestRun(held, 0, near), longestRun(held, far));
            EXPECT_LE(largestStep(held, near, far), ownStep) << c.name << " at " << at;
            EXPECT_LE(longestRun(held, near, far), ownRun) << c.name << " at " << at;
            // Nothing near a jump to silence: the wave never stops.
            EXPECT_LE(ownStep, 16) << c.name;
            EXPECT_LE(ownRun, 8u) << c.name;
            EXPECT_EQ(chord.voices(), c.to);
        }
    }
}

TEST(HeldChord, ReleaseFadesToSilence) {
    HeldChord chord(kRate, kCMajorWerckmeister);
    Bytes held = take(chord, 3000);
    EXPECT_FALSE(chord.silent());
    chord.release();
    const Bytes fade = take(chord, kRate * harmoval::sound::kHeldFadeMs / 1000 + 1);
    EXPECT_TRUE(chord.silent());
    held.insert(held.end(), fade.begin(), fade.end());
    EXPECT_LE(largestStep(held), largestStep(lessonChord(kCMajorWerckmeister, 2000)));
    EXPECT_EQ(take(chord, 100), Bytes(100, 127));
    // Retuned after a release, it sounds again.
    chord.retune(kCMajorPure);
    EXPECT_FALSE(chord.silent());
}

// Every byte is that of the extended arithmetic, sample by sample: through retunes, fades in and
// out, a release and a restart, at both rates, in device buffers of odd sizes, and with a voice so
// high that its phases outgrow the vector kernel's range.
TEST(HeldChord, IsTheExtendedArithmeticThroughRetunesFadesAndLargePhases) {
    using Literal = harmoval::sound::reference::LiteralHeldChord;
    struct Step {
        std::size_t samples;
        int action;  // 0 none, 1 retune to `to`, 2 release
        HeldChord::Voices to;
    };
    struct Case {
        const char* name;
        std::int32_t rate;
        HeldChord::Voices from;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"retuned, a voice out and in, released, restarted",
         11025,
         kCMajorWerckmeister,
         {{3001, 1, kCMajorPure},
          {777, 1, kInterval},
          {2500, 1, kCMajorWerckmeister},
          {1000, 2, {}},
          {400, 1, {293, 367.0, 440.0}},
          {5000, 0, {}}}},
        {"at 44100",
         44100,
         {261.6, 329.6, 392.0},
         {{10007, 1, {262.5, 328.1, 393.8}}, {20000, 0, {}}}},
        {"phases past the kernel's range",
         11025,
         {1e6, 0, 440},
         {{40000, 1, {1e6, 330, 440}}, {2000, 0, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldChord chord(c.rate, c.from);
        Literal literal(c.rate, c.from);
        std::size_t at = 0;
        for (const Step& step : c.steps) {
            const Bytes fast = take(chord, step.samples, 333);
            Bytes exact(step.samples);
            literal.fill(exact);
            const auto [differs, _] = std::mismatch(fast.begin(), fast.end(), exact.begin());
            EXPECT_TRUE(differs == fast.end())
                << "first at sample " << at + static_cast<std::size_t>(differs - fast.begin());
            at += step.samples;
            if (step.action == 1) {
                chord.retune(step.to);
                literal.retune(step.to);
            } else if (step.action == 2) {
                chord.release();
                literal.release();
            }
        }
    }
}

}  // namespace
