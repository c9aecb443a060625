// The renderer on a state built from the fuzz input: any note count, frequencies 0, negative,
// huge or any finite double, note times over the whole int32 range, envelope times and levels and
// the volume at their extremes, either vibrato mode, odd sample rates, and short melodies so that
// a run is quick, with now and then one of tens of thousands of samples. The image is 46 + N bytes
// with the header of the literal transcription, N the melody's sample count; the bytes are the
// same for any thread count and kernel; a silent divisor gives all 127; and the bytes at a stride
// from an offset the input's hash chooses, the first and the last, are those of the literal
// transcription (which takes far longer a sample than the renderer, so only a few are compared).
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "audio/wav_image.h"
#include "fuzz/fuzz_input.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/reference/reference_renderer.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/renderer_testing.h"
#include "sonavik/engine/stored_field_texts.h"

namespace {

using sonavik::SynthState;

// The longest melody a run renders, in samples: most are short, enough for every envelope phase
// to show, so that a run is quick; one in 32 is long enough for the error bound's term that grows
// with the sample index to matter.
constexpr std::int64_t kMaxShortSamples = 400;
constexpr std::int64_t kMaxLongSamples = 60000;
// About this many samples of a melody are compared with the literal transcription: every one of a
// melody this short, of a longer one those at a stride, from an offset the input's hash chooses, so
// that over many runs every sample index is compared.
constexpr std::int32_t kLiteralChecks = 48;

constexpr std::int32_t kRates[] = {11025, 22050, 44100, 8000, 1, 7, 48000, 384000};

double finiteOr(double value, double otherwise) {
    return std::isfinite(value) ? value : otherwise;
}

double frequency(fuzz::Input& input) {
    switch (input.byte() % 6) {
        case 0:
            return 0;
        case 1:
            return -static_cast<double>(input.inRange(1, 5000));
        case 2:
            return 1e300;
        case 3:
            return finiteOr(input.real<double>(), 440);
        default:
            return static_cast<double>(input.inRange(20, 4000)) / 4;
    }
}

std::int32_t time(fuzz::Input& input) {
    switch (input.byte() % 4) {
        case 0:
            return std::numeric_limits<std::int32_t>::max();
        case 1:
            return std::numeric_limits<std::int32_t>::min();
        case 2:
            return input.integer<std::int32_t>();
        default:
            return static_cast<std::int32_t>(input.inRange(-50, 200));
    }
}

SynthState stateFrom(fuzz::Input& input) {
    SynthState state;
    sonavik::startUpSettings(state);
    const std::uint8_t rateChoice = input.byte();
    state.sampleRate =
        rateChoice < 224 ? kRates[rateChoice % std::size(kRates)] : input.integer<std::int32_t>();
    // Durations either side of 0 (a negative one is an empty melody), and never more samples than
    // maxSamples whatever the rate's sign.
    const std::int64_t maxSamples = input.byte() % 32 == 0 ? kMaxLongSamples : kMaxShortSamples;
    const std::int64_t longestMs =
        maxSamples * 1000 / std::max<std::int64_t>(1, std::llabs(state.sampleRate));
    state.melodyDurationMs = static_cast<std::int32_t>(input.inRange(-longestMs, longestMs));

    sonavik::StoredFieldTexts sliders;
    const bool silentTimbre = input.byte() % 8 == 0;
    for (int k = 1; k <= sonavik::kPartialCount; ++k) {
        for (int column = 1; column <= 2; ++column)
            sliders.sliderPositions[k][column] =
                silentTimbre ? 0 : static_cast<int>(input.inRange(-100, 100));
    }
    sonavik::OpdaterScrollbarsClick(state, sliders);

    for (int j = 1; j <= 3; ++j)
        state.envTimes[j] = time(input);
    for (int j = 1; j <= 2; ++j)
        state.envLevels[j] = input.byte() % 3 ? static_cast<std::int32_t>(input.inRange(-100, 200))
                                              : input.integer<std::int32_t>();
    state.volume = input.byte() % 4 ? static_cast<std::int32_t>(input.inRange(50, 800))
                                    : input.integer<std::int32_t>();
    state.fmMode = static_cast<std::int32_t>(input.inRange(0, 3));
    state.modFrequency = input.byte() % 2 ? finiteOr(input.real<double>(), 0)
                                          : static_cast<double>(input.inRange(0, 400)) / 8;
    state.modDepth = input.byte() % 2 ? finiteOr(input.real<double>(), 0)
                                      : static_cast<double>(input.inRange(0, 1000));

    state.noteCount = static_cast<std::int32_t>(input.inRange(-1, sonavik::kMaxNotes + 1));
    for (int note = 1; note <= sonavik::kMaxNotes; ++note) {
        state.noteFreq[note] = frequency(input);
        if (input.byte() % 2) {
            // As the note refresh derives them, from a start and an end in ms.
            state.noteTimes[note][sonavik::kNoteStart] = time(input);
            state.noteTimes[note][sonavik::kNoteEnd] = time(input);
            sonavik::deriveNoteBoundaries(state, note);
        } else {
            // As they stand after a change of the sample rate: any sample indices at all.
            for (int j = 1; j <= sonavik::kNoteBoundaries; ++j)
                state.noteSampleTimes[note][j] =
                    input.byte() % 2 ? input.integer<std::int32_t>()
                                     : static_cast<std::int32_t>(input.inRange(-20, 1300));
        }
    }
    return state;
}

std::vector<std::uint8_t> render(SynthState state, unsigned threads, sonavik::CpuVariant variant) {
    sonavik::RenderOptions options;
    options.threadCount = threads;
    options.variant = variant;
    const audio::WavImage image = sonavik::renderMelodyImage(state, options);
    return {image.bytes().begin(), image.bytes().end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    SynthState state = stateFrom(input);
    const SynthState before = state;

    const audio::WavImage image = sonavik::renderMelodyImage(state, 1);
    const std::vector<std::uint8_t> bytes(image.bytes().begin(), image.bytes().end());
    const std::int32_t count = audio::wavSampleCount(state.melodyDurationMs, state.sampleRate);
    const std::size_t samples = count > 0 ? static_cast<std::size_t>(count) : 0;
    const std::string what = "rate " + std::to_string(state.sampleRate) + ", " +
                             std::to_string(state.melodyDurationMs) + " ms, " +
                             std::to_string(state.noteCount) + " notes";

    FUZZ_CHECK(bytes.size() == audio::kWavHeaderBytes + samples, what);
    FUZZ_CHECK(state.melodySampleCount == count, what);
    FUZZ_CHECK(state.polyphony == reference::polyphony(before), what);
    // Only the polyphony and the sample count change.
    SynthState unchanged = state;
    unchanged.polyphony = before.polyphony;
    unchanged.melodySampleCount = before.melodySampleCount;
    FUZZ_CHECK(unchanged == before, what);

    const std::vector<std::uint8_t> header = reference::imageHeader(state);
    FUZZ_CHECK(std::equal(header.begin(), header.end(), bytes.begin()), what);

    FUZZ_CHECK(render(before, 3, sonavik::CpuVariant::automatic) == bytes, "threads: " + what);
    FUZZ_CHECK(render(before, 2, sonavik::CpuVariant::baseline) == bytes, "kernel: " + what);

    if (state.magnitudeSum == 0 || state.polyphony == 0) {
        for (std::size_t p = audio::kWavHeaderBytes; p < bytes.size(); ++p)
            FUZZ_CHECK(bytes[p] == audio::kSilenceByte, "silent divisor: " + what);
    } else if (count > 0) {
        const std::int32_t stride = (count + kLiteralChecks - 1) / kLiteralChecks;
        // From the whole input, since the state takes most inputs' bytes to their end.
        std::uint64_t hash = 14695981039346656037u;
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ data[i]) * 1099511628211u;
        const auto offset = static_cast<std::int32_t>(hash % static_cast<std::uint64_t>(stride));
        const auto check = [&](std::int32_t p) {
            const std::uint8_t literal = reference::sampleByte(state, state.polyphony, p);
            FUZZ_CHECK(bytes[audio::kWavHeaderBytes + static_cast<std::size_t>(p)] == literal,
                       "sample " + std::to_string(p) + ": " + what);
        };
        check(0);
        for (std::int32_t p = offset; p < count; p += stride)
            check(p);
        check(count - 1);
    }
    return 0;
}
