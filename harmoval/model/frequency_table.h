#pragma once

#include "platform/indexed_table.h"

namespace harmoval {

// Frequencies in Hz by note index: 1 ... 12 are C ... H of the middle octave (C = 261 Hz), each
// 12 up or down is an octave. The table holds the indices kLowestIndex ... kHighestIndex; every
// element starts at 0 Hz.
class FrequencyTable : public platform::IndexedTable<double, -24, 36> {
  public:
    static constexpr int kLowestIndex = kFirst;
    static constexpr int kHighestIndex = kLast;
};

}  // namespace harmoval
