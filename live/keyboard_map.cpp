#include "live/keyboard_map.h"

#include <array>
#include <utility>

namespace live {
namespace {

// (scan code, semitone): the piano's shape on the four rows of letters and digits.
constexpr std::array<std::pair<std::uint32_t, int>, 37> kKeys = {{
    // Z X C V B N M , . /  and the row from A above them
    {52, 0},
    {39, 1},
    {53, 2},
    {40, 3},
    {54, 4},
    {55, 5},
    {42, 6},
    {56, 7},
    {43, 8},
    {57, 9},
    {44, 10},
    {58, 11},
    {59, 12},
    {46, 13},
    {60, 14},
    {47, 15},
    {61, 16},
    // Q W E R T Y U I O P [ ]  and the digits above them
    {24, 12},
    {11, 13},
    {25, 14},
    {12, 15},
    {26, 16},
    {27, 17},
    {14, 18},
    {28, 19},
    {15, 20},
    {29, 21},
    {16, 22},
    {30, 23},
    {31, 24},
    {18, 25},
    {32, 26},
    {19, 27},
    {33, 28},
    {34, 29},
    {21, 30},
    {35, 31},
}};

}  // namespace

std::optional<int> keyboardSemitone(std::uint32_t scanCode) {
    for (const auto& [code, semitone] : kKeys) {
        if (code == scanCode)
            return semitone;
    }
    return std::nullopt;
}

std::optional<int> keyboardNote(std::uint32_t scanCode, int lowestC) {
    const std::optional<int> semitone = keyboardSemitone(scanCode);
    if (!semitone)
        return std::nullopt;
    return lowestC + *semitone;
}

std::uint32_t keyboardScanCode(int semitone) {
    for (const auto& [code, s] : kKeys) {
        if (s == semitone)
            return code;
    }
    return 0;
}

}  // namespace live
