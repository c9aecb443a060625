#pragma once

#include <cstdint>

// The fast kernel of the renderer: one block of samples of the melody in double arithmetic, each
// with an error bound, for one CPU variant. The kernel is compiled once per variant in its own
// translation unit with that variant's -march flags; this header is shared by all of them and so
// holds plain records and declarations only (no inline functions, whose one merged copy the
// linker would pick from any of the variants).
namespace sonavik::kernel {

inline constexpr int kBlockSamples = 128;  // a multiple of the kernel's vector width, 8
// The melody's note limit (render_plan.h asserts that the two agree).
inline constexpr int kMaxNotes = 20;
inline constexpr int kPolynomialTerms = 11;  // P of degree 10, Q of degree 9

enum class Vibrato : std::int32_t { none, constant, swelling };

// What the kernel needs of one note, all in double.
struct Note {
    double twoPiFrequency;  // 2 pi noteFreq, rounded once from the extended product
    double phaseStep;       // omega / sampleRate of the unmodulated note
    double phaseWeight;     // |2 pi noteFreq| / sampleRate: the phase's growth per sample
    // sin and cos of i phaseStep for i = 0 ... kBlockSamples - 1, from the extended functions:
    // an unmodulated note's sine and cosine in a block follow from those at the block's first
    // sample by the angle-addition formulas.
    const double* offsetSine;
    const double* offsetCosine;
    // The swelling vibrato's factor, from the note's start A to the end of its release B; swells
    // is false where B <= A, and the note is then unmodulated.
    bool swells;
    double swellStart;    // A
    double swellEnd;      // B
    double swellQuarter;  // Q = (3 A + B) / 4, exact in double
    double swellRising;   // 4 / (B - A)
    double swellFalling;  // 4 / ((B - A) 3)
};

// The melody as the kernel sees it; built once per rendering, read by every block.
struct Plan {
    std::int32_t noteCount;
    Vibrato vibrato;
    double modulatorStep;  // modFrequency 2 pi / sampleRate: t = p modulatorStep
    double depth;          // modDepth / 1000
    double inverseRate;    // 1 / sampleRate
    double polyphony;
    // The timbre f(x) = P(cos x) + sin x Q(cos x), highest power first.
    double p[kPolynomialTerms];
    double q[kPolynomialTerms];
    std::int32_t pFirst;  // the first non-zero coefficient of each (kPolynomialTerms if none)
    std::int32_t qFirst;
    // The bound on |fast value - literal value| of a sample p is
    //   (levelBound sum|level| + phaseBound p sum|level| phaseWeight) / polyphony
    // scaled by boundScale, plus the rounding of the value itself; each note's |level| taken as
    // its largest in the block.
    double levelBound;
    double phaseBound;
    double boundScale;  // 1; larger only where a test makes more samples fall back
    Note notes[kMaxNotes];
};

// One block: samples first ... first + count - 1 (count at most kBlockSamples).
struct Block {
    std::int32_t first;
    std::int32_t count;
    // Per note, its envelope values for the block's samples, or nullptr where the note is silent
    // throughout the block.
    const double* levels[kMaxNotes];
    // Per note, the largest |level| among the block's samples (0 where levels is nullptr).
    double levelPeaks[kMaxNotes];
    // Out: the byte of every sample whose truncation is certain.
    std::uint8_t* bytes;
    // Out: the samples (offsets into the block) whose truncation the bound leaves open; their
    // bytes are left for the literal arithmetic.
    std::int32_t* uncertain;
    std::int32_t uncertainCount;
    // Out, where not nullptr: every sample's value (acc / polyphony) and bound.
    double* values;
    double* bounds;
    // Out: the multiplies and multiply-adds the block took, counted per sample and lane (every
    // sample of the block, its unused tail included), and of them those the timbre's evaluation
    // needs at the block's samples whatever the method.
    std::int64_t operations;
    std::int64_t essentialOperations;
};

using BlockFunction = void (*)(const Plan&, Block&);

// The same kernel for the plain x86-64 baseline (SSE2), for x86-64-v3 (AVX2 and FMA) and for
// x86-64-v4 (AVX-512). Call a variant only where the CPU has its features.
void renderBlockBaseline(const Plan& plan, Block& block);
void renderBlockV3(const Plan& plan, Block& block);
void renderBlockV4(const Plan& plan, Block& block);

}  // namespace sonavik::kernel
