#pragma once

#include <string>
#include <string_view>

#include "harmoval/model/frequency_table.h"
#include "platform/indexed_table.h"

// The tuning of the twelve pitch classes and everything computed from it: cent values, the sizes
// of the thirds and fifths of the lattice, the frequency table of the sounds, the readout row and
// the heights of the lattice nodes.
//
// Pitch class k: 1 = C, 2 = C#, 3 = D, 4 = Eb, 5 = E, 6 = F, 7 = F#, 8 = G, 9 = G#, 10 = A,
// 11 = Bb, 12 = H, 13 = the C an octave up. Column c of the lattice (1 ... 13) has its root on
// pitch class c. C is the reference and is never moved; pitch classes 2 ... 12 each have a pitch
// slider whose position is in steps of 1/20 cent, a positive position lowering the tone.
//
// All real expressions are evaluated in long double (the x87 extended type) and rounded to
// double where a value is stored; Round is half-to-even. Several shown digits depend on that.
namespace harmoval {

using platform::IndexedTable;

inline constexpr int kColumnCount = 13;
inline constexpr int kFirstSliderPitchClass = 2;
inline constexpr int kLastSliderPitchClass = 12;

inline constexpr int kSliderMinimumSteps = -600;  // 30 cents above equal temperament
inline constexpr int kSliderMaximumSteps = 600;   // 30 cents below equal temperament
inline constexpr long double kStepsPerCent = 20.0L;
inline constexpr long double kCentsPerSemitone = 100.0L;
inline constexpr long double kCentsPerOctave = 1200.0L;

inline constexpr long double kPureThirdCents = 386.314L;
inline constexpr long double kPureFifthCents = 701.955L;
// The readout shows frequencies with C at 261.6 Hz, and the held chord and the listening test sound
// at them (exact_frequency.h); the lessons' table of whole hertz is made from C at 261 Hz.
inline constexpr long double kDisplayReferenceHz = 261.6L;
inline constexpr long double kSoundReferenceHz = 261.0L;

// Slider positions of pitch classes 2 ... 12, in 1/20-cent steps.
using SliderPositions = IndexedTable<int, kFirstSliderPitchClass, kLastSliderPitchClass>;

struct TuningState {
    // cents[1 ... 12]: each pitch class's cent value above C (cents[1] stays 0);
    // cents[13 ... 25]: the octave copies, cents[i + 12] = cents[i] + 1200.
    IndexedTable<double, 1, 25> cents{};
    // Per column: the major third and the fifth above its root, in cents.
    IndexedTable<double, 1, kColumnCount> thirdCents{};
    IndexedTable<double, 1, kColumnCount> fifthCents{};
    // Filled from cents by IndlaesFrek just before a sound is made; all 0 Hz until then.
    FrequencyTable frequencies{};
    // The lessons' copy of frequencies[-24 ... 26], to undo a temporary change.
    FrequencyTable savedFrequencies{};
};

// The cent value of pitch class k (2 ... 12) at a slider position: (k - 1) x 100 - position / 20,
// in extended precision, and as the tuning stores it.
long double extendedCentsOfPosition(int pitchClass, int positionSteps);
double centsOfPosition(int pitchClass, int positionSteps);

// cents[2 ... 12] from the slider positions, then restenCent. cents[1] is not touched.
void scrolTILcent(TuningState& state, const SliderPositions& positions);

// The octave copies: for i = 1 ... 13 in this order, cents[i + 12] = cents[i] + 1200 (so
// cents[25] = cents[1] + 2400, because cents[13] is written before it is read).
void restenCent(TuningState& state);

// The frequency table of the sounds from cents[1 ... 12], C = 261 Hz: the middle octave 1 ... 12
// rounded to whole hertz, two octaves either side as exact multiples (-23 ... 36), and -24.
void IndlaesFrek(TuningState& state);

// thirdCents and fifthCents of every column from cents.
void updateIntervals(TuningState& state);

// What the readout row shows under each column.
enum class ReadoutMode {
    frequency,   // the root's frequency in Hz, C = 261.6 Hz
    cent,        // the root's cent value above C
    thirdError,  // the major third above the root minus the pure third, in cents
    fifthError,  // the fifth above the root minus the pure fifth, in cents
};

// The readout value of a column (1 ... 13), rounded to tenths, from cents and the interval
// tables as they stand (run updateIntervals first for the interval modes).
long double readoutValue(const TuningState& state, ReadoutMode mode, int column);

// readoutValue in the general number format with the given decimal separator.
std::string readoutText(const TuningState& state, ReadoutMode mode, int column,
                        std::string_view decimalSeparator);

// Tops in pixels of the lattice nodes of a third (row 1) and of a fifth (row 2) of the given
// size: equal temperament sits at 160 and 48, 80 cents wider stand 89 pixels higher.
int thirdNodeTop(double thirdSizeCents);
int fifthNodeTop(double fifthSizeCents);

// The pitch class (1 ... 12) shown by the lattice node of a column (1 ... 13) and a row (0 = root,
// 1 = the major third above it, 2 = the fifth above it).
int pitchClassOfNode(int column, int row);

}  // namespace harmoval
