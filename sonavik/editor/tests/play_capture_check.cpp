// Checks what reached the audio device when a pupil pressed a preset and "SPIL!" in the real
// program: the engine renders the same state (the start-up, the preset's line, the sample rate,
// the number of notes) and the captured bytes must hold exactly its samples, with nothing but
// SDL's own silence (0x80) around them.
//
//   sonavik_play_capture_check CAPTURE PRESET_OBJECT_NAME SAMPLE_RATE NOTE_COUNT
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sound_player.h"
#include "audio/wav_reader.h"
#include "sonavik/editor/spectrum_line.h"
#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/stored_field_texts.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
// Unsigned 8-bit PCM swings around its midpoint, so quiet is 0x80, and a zero byte would be the
// lowest level of the wave.
constexpr std::uint8_t kSdlSilence = 0x80;

// The sliders of the headless window, refreshing the amplitudes on every real change as the
// window's sliders do.
class Sliders final : public sonavik::editor::SpectrumSliders {
  public:
    // Both objects are held by reference, so they must outlive the sliders; main declares them
    // first for that.
    Sliders(sonavik::SynthState& state, sonavik::StoredFieldTexts& fields)
        : state_(state), fields_(fields) {}
    int partialSliderPosition(int partial, int column) const override {
        return fields_.partialSliderPosition(partial, column);
    }
    void setPartialSliderPosition(int partial, int column, int position) override {
        // Writing the position a slider already has is no change, so the amplitudes are not
        // refreshed for it.
        if (fields_.sliderPositions[partial][column] == position)
            return;
        // The new position has to be stored before the refresh, which is handed these same fields.
        fields_.sliderPositions[partial][column] = position;
        sonavik::OpdaterScrollbarsClick(state_, fields_);
    }

  private:
    sonavik::SynthState& state_;
    sonavik::StoredFieldTexts& fields_;
};

// Stands in for the audio device. It copies each image, because a span doesn't own the bytes it
// points to and they are read only after the ticks are over.
class Recorder final : public audio::SoundPlayer {
  public:
    void play(std::span<const std::uint8_t> image) override {
        images.emplace_back(image.begin(), image.end());
    }
    std::vector<Bytes> images;
};

int fail(const std::string& why) {
    std::fprintf(stderr, "sonavik_play_capture_check: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The program's own name counts as the first argument, so four real ones make five.
    if (argc != 5)
        return fail("usage: CAPTURE PRESET_OBJECT_NAME SAMPLE_RATE NOTE_COUNT");
    const std::string presetName = argv[2];
    const int sampleRate = std::stoi(argv[3]);
    const int noteCount = std::stoi(argv[4]);

    std::ifstream file(argv[1], std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // doesn't open gives no bytes, and the search further down then reports the melody as absent.
    const Bytes captured((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    sonavik::StoredFieldTexts fields;
    sonavik::SynthState state;
    sonavik::FormCreate(state, fields, fields, fields, ".");
    const auto preset = std::find_if(sonavik::editor::kSpectrumPresets.begin(),
                                     sonavik::editor::kSpectrumPresets.end(),
                                     [&](const auto& p) { return p.objectName == presetName; });
    if (preset == sonavik::editor::kSpectrumPresets.end())
        return fail("no preset named " + presetName);
    Sliders sliders(state, fields);
    // The message callback drops its text, since the two flags in the result tell whether the line
    // was read.
    const auto read =
        sonavik::editor::readSpectrumLine(preset->line, ".", sliders, [](std::string_view) {});
    if (read.failed || read.braceMissing)
        return fail("the preset's line did not read");
    // The rate is reached by repeating the button's handler, as a pupil would, so SAMPLE_RATE must
    // be one the button comes to.
    while (state.sampleRate != sampleRate)
        sonavik::BtSamplerateClick(state);
    state.noteCount = noteCount;

    Recorder recorder;
    if (sonavik::LydMS2Click(state, fields, ".").error)
        return fail("the press stopped at a field");
    // The press only starts a waiting sequence; the melody comes out of the timer's ticks. The
    // recorder must then hold exactly one image.
    for (int tick = 0; tick < 3; ++tick)
        sonavik::TimerLydMS2Timer(state, fields, ".", recorder);
    if (recorder.images.size() != 1)
        return fail("the engine played " + std::to_string(recorder.images.size()) + " melodies");
    audio::WavPcm8Mono wav;
    if (!audio::readWavPcm8Mono(recorder.images[0], wav))
        return fail("the engine's image does not parse");
    const std::span<const std::uint8_t> samples = wav.samples;

    // Where the melody starts in the capture isn't known beforehand, so its whole run of samples
    // is searched for. With samples 80 90 in a capture of 80 80 80 90 80 (hex), the match is at
    // index 2, leaving two silent bytes before it and one after.
    const auto at = std::search(captured.begin(), captured.end(), samples.begin(), samples.end());
    if (at == captured.end()) {
        return fail("the " + std::to_string(samples.size()) +
                    " samples of the melody are not in the " + std::to_string(captured.size()) +
                    " captured bytes");
    }
    const bool silentBefore =
        std::all_of(captured.begin(), at, [](std::uint8_t b) { return b == kSdlSilence; });
    // The match covers all the samples, so this start is at most the end of the capture. A melody
    // played twice fails here, because the second copy lies in the rest.
    const bool silentAfter =
        std::all_of(at + static_cast<std::ptrdiff_t>(samples.size()), captured.end(),
                    [](std::uint8_t b) { return b == kSdlSilence; });
    if (!silentBefore || !silentAfter)
        return fail("the capture holds more than the melody and SDL's silence");
    std::printf("sonavik_play_capture_check: %zu samples at %d Hz, polyphony %d, byte for byte\n",
                samples.size(), wav.sampleRate, state.polyphony);
    return 0;
}
