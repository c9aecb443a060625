#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/indexed_table.h"

// Everything that shapes Sonavik's sound, in one record that the window owns and every operation
// of the engine and the editor reads and writes.
namespace sonavik {

using platform::IndexedTable;

// A table numbered from 1, as most of the synthesizer's tables are.
template <typename T, int Count>
using Table = IndexedTable<T, 1, Count>;

inline constexpr int kPartialCount = 10;  // the fundamental and the harmonics 2 ... 10
inline constexpr int kMaxNotes = 20;
// A note's boundaries: start, end of attack, end of decay, end, end of release.
inline constexpr int kNoteBoundaries = 5;
inline constexpr int kFoldStates = 5;  // foldMode 0 (all folded in) ... 4

// Columns of partialAmp.
inline constexpr int kSine = 1;
inline constexpr int kCosine = 2;
inline constexpr int kMagnitude = 3;

// Columns of noteTimes and noteSampleTimes.
inline constexpr int kNoteStart = 1;
inline constexpr int kAttackEnd = 2;
inline constexpr int kDecayEnd = 3;
inline constexpr int kNoteEnd = 4;
inline constexpr int kReleaseEnd = 5;

// Every rendered melody lasts this long, whatever the notes' times.
inline constexpr std::int32_t kMelodyDurationMs = 5500;

inline constexpr std::int32_t kLowestSampleRate = 11025;

// Every number starts at 0 and every text empty, as before the window's start-up; the start-up
// (startUpSettings, GivVaerdiSTARTClick and the refreshes, run by the window in its order) brings
// the record into its first state.
struct SynthState {
    // Timbre. [k][kSine] and [k][kCosine]: amplitudes of partial k, -1.00 ... +1.00 in steps of
    // 0.01; [k][kMagnitude]: their magnitude. magnitudeSum: sum of the ten magnitudes, as the
    // partial sliders last computed them (the amplitude refresh leaves both alone).
    Table<Table<double, 3>, kPartialCount> partialAmp;
    double magnitudeSum = 0;

    // Envelope: envTimes [1] attack, [2] decay, [3] release in ms; envLevels [1] sustain level,
    // [2] peak increment (the attack rises to [1] + [2]).
    Table<std::int32_t, 3> envTimes;
    Table<std::int32_t, 2> envLevels;

    // Melody. noteTimes[i][j] in ms and noteSampleTimes[i][j] as sample indices, for the
    // boundaries kNoteStart ... kReleaseEnd. Columns 2, 3 and 5 and all sample times are derived
    // only by the note refresh and by the built-in melody; the renderer uses them as they are.
    std::int32_t noteCount = 0;  // 1 ... 20
    Table<double, kMaxNotes> noteFreq;
    Table<Table<std::int32_t, kNoteBoundaries>, kMaxNotes> noteTimes;
    Table<Table<std::int32_t, kNoteBoundaries>, kMaxNotes> noteSampleTimes;
    std::int32_t melodyDurationMs = 0;
    std::int32_t melodySampleCount = 0;  // samples of the last rendered melody
    std::int32_t polyphony = 0;          // divisor of the last rendered melody; 0 before the first

    // Vibrato: fmMode 1 constant depth, 2 swelling depth; modFrequency in Hz; modDepth in
    // thousandths of the note frequency.
    std::int32_t fmMode = 0;
    double modFrequency = 0;
    double modDepth = 0;

    // Output.
    std::int32_t sampleRate = 0;  // 11025, 22050 or 44100
    std::int32_t volume = 0;      // percent, 50 ... 800
    double baseFrequency = 0;     // Hz; set by the built-in melody
    std::int32_t playTick = 0;    // tick counter of the play timer

    // Editor state.
    std::int32_t foldMode = 0;  // 0 none unfolded, 1 partials, 2 envelope, 3 melody, 4 modulation
    IndexedTable<std::string, 0, kFoldStates - 1> foldCaptions;
    std::int32_t firstVisibleNote = 0;
    std::int32_t magnitudePanelRow = 0;  // 2 while the partials box is unfolded, else 1

    bool operator==(const SynthState&) const = default;
};

// First step of the window's start-up: sampleRate 11025, fmMode 2, foldMode 0.
void startUpSettings(SynthState& state);

// The texts the defaults write into the window's fields; the window puts them there.
struct DefaultFieldTexts {
    Table<std::string, kMaxNotes> freqTexts;   // freqEdits: "220", "275", ... "990"
    Table<std::string, kMaxNotes> startTexts;  // startEdits: "0", "150", ... "2850"
    Table<std::string, kMaxNotes> endTexts;    // endEdits: "4000" for every note
    Table<std::string, 3> envTimeTexts;        // envTimeEdits: "0", "0", "0"
    Table<std::string, 2> envLevelTexts;       // envLevelEdits: "30", "0"
};

// The defaults (GivVaerdiSTART): one note, the twenty default notes behind it, the fold captions,
// no attack, decay or release and sustain level 30. The fold buttons' captions become
// state.foldCaptions[0]. Leaves partialAmp, the sample rate, the volume and the modulation alone.
DefaultFieldTexts GivVaerdiSTARTClick(SynthState& state, std::string_view decimalSeparator);

// Positions of the twenty partial sliders (-100 top ... 100 bottom), as the window shows them.
class PartialSliderPositions {
  public:
    virtual ~PartialSliderPositions() = default;
    // partial 1 ... 10, column kSine or kCosine
    virtual int partialSliderPosition(int partial, int column) const = 0;
};

// The amplitude refresh (GivVaerdi), run at start-up and after every change of foldMode:
// magnitudePanelRow from foldMode and partialAmp[k][kSine | kCosine] := -position / 100 for every
// partial, the fundamental's sine included, so that a fold changes nothing heard, drawn or saved.
// The magnitudes and magnitudeSum keep the values of the last partial-slider refresh.
void GivVaerdiClick(SynthState& state, const PartialSliderPositions& sliders);

}  // namespace sonavik
