/*
 * Builds the synthesizer states that the benchmark measures, by driving the engine's own form
 * handlers as a user at the window would. A Setup describes one melody as field texts, slider
 * values and button choices; build() starts the engine, writes those values into a
 * StoredFieldTexts and calls the handlers that carry them into a SynthState. The fields object is
 * shared by the calls of one build and dropped at its end, so no scenario sees another's input.
 * all() derives its setups from one plain setup by copying and changing a few members, then pairs
 * each resulting state with a name and a description.
 */
#include "scenarios.h"

#include <array>
#include <optional>

#include "sonavik/engine/partial_sliders.h"
#include "sonavik/engine/playback.h"
#include "sonavik/engine/refresh.h"
#include "sonavik/engine/startup.h"
#include "sonavik/engine/stored_field_texts.h"

namespace scenarios {
namespace {

using sonavik::SynthState;
using Spectrum = std::array<int, sonavik::kPartialCount>;

// Entry k - 1 belongs to partial k. The values are 100 / k in whole numbers, as in 100 / 7 = 14.3,
// stored as 14.
constexpr Spectrum kSawtooth = {100, 50, 33, 25, 20, 17, 14, 12, 11, 10};
constexpr Spectrum kSomeCosines = {0, 40, 30, 20, 10, 0, 0, 0, 0, 0};
constexpr Spectrum kAllCosines = {60, 40, 30, 24, 20, 16, 12, 10, 8, 6};

// Kept as text because the engine reads its fields as text; a frequency such as "1102.5" passes
// through just as it would be typed.
struct Note {
    std::string frequencyHz;
    std::string startMs;
    std::string endMs;
};

// A melody as the window would set it up: slider values (100 at the top), fields and buttons.
struct Setup {
    int sampleRate = 44100;
    Spectrum sines = kSawtooth;
    Spectrum cosines = kSomeCosines;
    int fmMode = 2;
    const char* modFrequency = "0";
    const char* modDepth = "0";  // thousandths
    // attack, decay, release (ms), sustain level, peak increment; none: the start-up envelope
    std::optional<std::array<const char*, 5>> envelope;
    int volume = 0;           // 0: the start-up volume
    std::vector<Note> notes;  // empty: the twenty default notes
};

// The caller supplies the fields because build() goes on to edit the same object after FormCreate
// has run. One object serves all three of FormCreate's field arguments.
SynthState startUp(sonavik::StoredFieldTexts& fields) {
    SynthState state;
    sonavik::FormCreate(state, fields, fields, fields, ".");
    return state;
}

// The order matters: start-up comes first, and every field is written before the handler that is
// given it. The tone is updated only after rate, notes, modulation and envelope are in place.
SynthState build(const Setup& setup) {
    sonavik::StoredFieldTexts fields;
    SynthState state = startUp(fields);
    for (int k = 1; k <= sonavik::kPartialCount; ++k) {
        // Slider positions count downwards, so the top of a slider is negative: a value of 100 is
        // stored as -100. Partials are numbered from 1 in the fields but from 0 in the Spectrum.
        fields.sliderPositions[k][sonavik::kSine] = -setup.sines[k - 1];
        fields.sliderPositions[k][sonavik::kCosine] = -setup.cosines[k - 1];
    }
    sonavik::OpdaterScrollbarsClick(state, fields);
    // The rate can only be changed as the button changes it, one click at a time. The loop
    // therefore ends only for a rate the button reaches; at 11025, the start-up rate, it makes no
    // click.
    while (state.sampleRate != setup.sampleRate)
        sonavik::BtSamplerateClick(state);
    if (setup.notes.empty()) {
        // Only the count is raised, from the single note of start-up; the note texts stay as
        // start-up left them.
        state.noteCount = sonavik::kMaxNotes;
    } else {
        state.noteCount = static_cast<std::int32_t>(setup.notes.size());
        for (std::size_t i = 0; i < setup.notes.size(); ++i) {
            // The note fields are numbered from 1, so setup.notes[0] goes to field 1.
            const int note = static_cast<int>(i) + 1;
            fields.freq[note] = setup.notes[i].frequencyHz;
            fields.start[note] = setup.notes[i].startMs;
            fields.end[note] = setup.notes[i].endMs;
        }
    }
    fields.modFrequency = setup.modFrequency;
    fields.modDepth = setup.modDepth;
    // Any fmMode other than 1 selects mode 2. The mode is set before the modulation is worked out
    // below.
    if (setup.fmMode == 1)
        sonavik::RbMode1Click(state);
    else
        sonavik::RbMode2Click(state);
    sonavik::udregnModulationsFrekvensClick(state, fields, ".");
    if (setup.envelope) {
        // The envelope array holds the three times first, at 0 to 2, then the two levels at 3 and
        // 4, while both field arrays start at 1. For {"3", "5", "7", "90", "60"}, envTime[1] to
        // envTime[3] get 3, 5 and 7, envLevel[1] gets 90 and envLevel[2] gets 60.
        for (int i = 1; i <= 3; ++i)
            fields.envTime[i] = (*setup.envelope)[i - 1];
        fields.envLevel[1] = (*setup.envelope)[3];
        fields.envLevel[2] = (*setup.envelope)[4];
        sonavik::OpdaterTAClick(state, fields);
    }
    sonavik::opdaterToneClick(state, fields, ".");
    // Zero means "leave the volume alone", so a Setup cannot ask for a volume of 0.
    if (setup.volume != 0)
        sonavik::SbVolRegChange(state, setup.volume);
    return state;
}

// Twenty high notes that start late and all last to the melody's end, where the phases are
// largest: 2000 to 4850 Hz, starting from 3000 to 4900 ms.
std::vector<Note> lateHighNotes() {
    std::vector<Note> notes;
    for (int i = 0; i < 20; ++i)
        notes.push_back({std::to_string(2000 + 150 * i), std::to_string(3000 + 100 * i), "5500"});
    return notes;
}

// Short overlapping notes, so that most samples lie on an attack, decay or release line.
std::vector<Note> shortNotes() {
    std::vector<Note> notes;
    for (int i = 0; i < 20; ++i) {
        const int start = 250 * i;
        // Note i lasts 40 + 7 i ms: the first runs from 0 to 40 ms, the last (i = 19, 1033 Hz)
        // from 4750 to 4923 ms.
        notes.push_back({std::to_string(330 + 37 * i), std::to_string(start),
                         std::to_string(start + 40 + 7 * i)});
    }
    return notes;
}

// Periods of a whole number of samples at 44100 (441 Hz: 100 samples, 2205 Hz: 20 ...).
std::vector<Note> notesOnTheSampleGrid() {
    const char* frequencies[] = {"441", "882", "1764",   "2205", "245",
                                 "490", "735", "1102.5", "1470", "2940"};
    std::vector<Note> notes;
    // A note starts every 500 ms and lasts 1500 ms, so up to three are held together and their
    // periods combine.
    for (int i = 0; i < 10; ++i)
        notes.push_back({frequencies[i], std::to_string(500 * i), std::to_string(500 * i + 1500)});
    return notes;
}

}  // namespace

SynthState startUp() {
    sonavik::StoredFieldTexts fields;
    return startUp(fields);
}

std::vector<Scenario> all() {
    Setup plain;
    Setup mode2 = plain;
    mode2.modFrequency = "5";
    mode2.modDepth = "0.5";
    // Copied from mode2, not from plain, so that the two vibrato scenarios differ in the mode
    // alone.
    Setup mode1 = mode2;
    mode1.fmMode = 1;

    Setup full = plain;
    full.cosines = kAllCosines;
    Setup fullVibrato = full;
    fullVibrato.modFrequency = "5";
    fullVibrato.modDepth = "0.5";

    Setup late = plain;
    late.notes = lateHighNotes();
    Setup loud = plain;
    loud.volume = 800;
    Setup shortLines = plain;
    shortLines.notes = shortNotes();
    // Sustain 90 and peak increment 60 add up to 150.
    shortLines.envelope = {{"3", "5", "7", "90", "60"}};
    shortLines.volume = 400;
    Setup deepVibrato = plain;
    deepVibrato.modFrequency = "6.5";
    deepVibrato.modDepth = "20";
    Setup low = plain;
    low.sampleRate = 11025;
    Setup grid = plain;
    // Clears the sawtooth that plain brought along. At phase 0 each cosine is 1 and the sliders
    // simply add up, 100 + 50 + 25 + 10 = 185, the kind of whole-number sum this scenario is
    // after.
    grid.sines = {};
    grid.cosines = {100, 50, 0, 25, 0, 0, 10, 0, 0, 0};
    grid.notes = notesOnTheSampleGrid();

    return {
        {"startup_11025", "the start-up state: one sine of 220 Hz, 0 to 4000 ms, level 30",
         startUp()},
        {"twenty_notes_44100", "the twenty default notes, sawtooth sines and four cosines",
         build(plain)},
        {"twenty_notes_vibrato_mode2", "the same, swelling vibrato of 5 Hz, depth 0.5",
         build(mode2)},
        {"twenty_notes_vibrato_mode1", "the same, constant vibrato of 5 Hz, depth 0.5",
         build(mode1)},
        {"full_spectrum_44100", "the twenty default notes, ten sines and ten cosines: the heaviest",
         build(full)},
        {"full_spectrum_vibrato", "the same, swelling vibrato of 5 Hz, depth 0.5",
         build(fullVibrato)},
        {"late_high_notes", "twenty notes of 2000 to 4850 Hz from 3000 to 4900 ms to the end",
         build(late)},
        {"volume_800", "the twenty default notes at volume 800: the bytes wrap", build(loud)},
        {"short_lines_wrapping",
         "short notes, attack 3, decay 5, release 7 ms, levels 90 + 60 at volume 400",
         build(shortLines)},
        {"vibrato_mode2_depth20", "the twenty default notes, swelling vibrato 6.5 Hz, depth 20",
         build(deepVibrato)},
        {"twenty_notes_11025", "the twenty default notes at 11025", build(low)},
        {"cosines_on_sample_grid", "cosines only, periods of whole numbers of samples",
         build(grid)},
    };
}

}  // namespace scenarios
