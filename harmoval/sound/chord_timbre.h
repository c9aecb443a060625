#pragma once

// The timbre of the lessons' chords, which the held chord shares: each voice's first harmonic
// with its third taken off and a little of its fifth put on, the fifth's share divided once more
// by a divisor of the chord: 10 for three voices, 11 for four.
namespace harmoval::sound {

inline constexpr long double kThreeVoiceFifthDivisor = 10;
inline constexpr long double kFourVoiceFifthDivisor = 11;
inline constexpr long double kThirdHarmonicWeight = 0.11L;
inline constexpr long double kFifthHarmonicWeight = 0.041L;

// s1, s3, s5: the sums over the voices of the sines of their phase, three times it and five times
// it. The sample before the amplitude, rounded to a double as the chords have always had it.
inline double chordTimbre(long double s1, long double s3, long double s5,
                          long double fifthDivisor) {
    return static_cast<double>(s1 - s3 * kThirdHarmonicWeight +
                               (s5 * kFifthHarmonicWeight) / fifthDivisor);
}

}  // namespace harmoval::sound
