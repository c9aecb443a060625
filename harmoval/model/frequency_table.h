#pragma once

#include <array>
#include <cassert>

namespace harmoval {

// Frequencies in Hz by note index: 1 ... 12 are C ... H of the middle octave (C = 261 Hz), each
// 12 up or down is an octave. The table holds the indices kLowestIndex ... kHighestIndex; every
// element starts at 0 Hz.
class FrequencyTable {
public:
    static constexpr int kLowestIndex = -24;
    static constexpr int kHighestIndex = 36;

    static constexpr bool contains(int index) {
        return index >= kLowestIndex && index <= kHighestIndex;
    }

    double& operator[](int index) {
        assert(contains(index));
        return hz_[static_cast<std::size_t>(index - kLowestIndex)];
    }
    double operator[](int index) const {
        assert(contains(index));
        return hz_[static_cast<std::size_t>(index - kLowestIndex)];
    }

    bool operator==(const FrequencyTable&) const = default;

private:
    std::array<double, kHighestIndex - kLowestIndex + 1> hz_{};
};

}  // namespace harmoval
