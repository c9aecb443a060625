#pragma once

#include "sonavik/engine/render_kernel.h"

// The fast path's error bound: per sample, how far the kernel's value in double can lie from the
// literal extended value, so that a truncation the bound leaves certain is that of the literal
// arithmetic.
namespace sonavik::render {

// The bound, per sample, of |fast value - literal value| before the division by the polyphony,
// with u = 2^-53:
//
//   sum over notes |level| (fast + literal + accumulation) + sum |level| D1 |x_fast - x_literal|
//
// fast: the kernel's timbre against the true f at its phase: Horner's rule of degree 10 and 9
// (2 d u times the sums of the coefficients' magnitudes, the coefficients' own rounding, the
// final multiply and add) plus the error of sin x and cos x (2^-48: 2^-50 for the kernel's own,
// twice that and the roundings where they come by angle addition) times the polynomials' largest
// slopes on [-1, 1] (the sums of i |coefficient|), and Q's size for the error of sin x.
// literal: the transcription's timbre against the true f at its phase: twenty sums each rounded
// to double (and first to extended), |partial sum| <= A1 = sum |amplitude| / magnitudeSum, plus
// the extended sine, product and quotient of each term.
// accumulation: both sides add the notes in double: per note two roundings here, one (plus one
// extended) there, of at most A1 per unit of level.
// phase: f has slope at most D1 = sum k |amplitude| / magnitudeSum. The phases differ by the
// rounding of both sides' p omega / rate (at most 9 u of |x|), and with vibrato by the
// modulator's sine (2^-48 for the kernel's, the argument's own rounding, which grows with t)
// scaled by the depth, and by the depth's and the swelling's roundings. The phase is at most
// p |2 pi f| (1 + depth) / rate, which the kernel forms from p and the note's phaseWeight.
struct BoundTerms {
    long double a1;        // A1 = sum |amplitude| / magnitudeSum
    long double d1;        // D1 = sum k |amplitude| / magnitudeSum
    long double sp, sq;    // P's and Q's coefficient magnitudes, summed over the terms and powers
    long double dp, dq;    // the same times the power: the polynomials' largest slopes on [-1, 1]
    long double depth;     // |modDepth / 1000| with vibrato, 0 without
    long double largestT;  // the modulator's largest argument, 0 without vibrato
    int noteCount;
};

// Writes plan.levelBound and plan.phaseBound from the terms; false where either is not finite.
bool setErrorBound(const BoundTerms& terms, kernel::Plan& plan);

}  // namespace sonavik::render
