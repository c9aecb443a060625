#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/midi_tuning.h"

// AnaMark's tuning file (.tun): each MIDI key's pitch in cents above note 0 of equal temperament
// at A4 = 440 Hz (8.1757989156... Hz). Written with both sections so that readers of either
// version of the format agree: [Tuning] in whole cents (the older readers; at most half a cent
// off) and [Exact Tuning] with the base frequency and the cents to six decimals.
namespace formats {

inline constexpr long double kAnaMarkBaseHz = 8.1757989156437073336L;

struct AnaMarkFile {
    std::string text;
    // Keys whose frequency was not a positive finite number: written in equal temperament.
    std::vector<int> invalidKeys;
};

// The file, its opening comment naming the tuning (one line of UTF-8).
AnaMarkFile writeAnaMarkTuning(const KeyFrequencies& keys, std::string_view name);

}  // namespace formats
