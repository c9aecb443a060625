#pragma once

#include <cstdint>

// The multiply-add pipes' peak on one core, measured by a loop of independent multiply-adds in
// vectors of each CPU variant's width (the renderer's kernel is compiled for the same variants
// with the same flags). Each returns a sum of its results, so that the loop cannot be left out.
namespace bench {

// rounds of the loop: rounds * fmaLoopOperations(lanes) multiply-adds counted per lane.
double fmaLoopBaseline(std::int64_t rounds, double factor, double addend);
double fmaLoopV3(std::int64_t rounds, double factor, double addend);
double fmaLoopV4(std::int64_t rounds, double factor, double addend);

// The multiply-adds (per lane) one round of the loop of a variant with this many lanes takes.
constexpr std::int64_t fmaLoopOperations(int lanes) {
    return std::int64_t{lanes} * (lanes == 8 ? 16 : 12);
}

}  // namespace bench
