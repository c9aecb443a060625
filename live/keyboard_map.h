#pragma once

#include <cstdint>
#include <optional>

// The computer keyboard as two octaves and a bit of a piano, found by each key's place on the
// keyboard (its scan code as X11 and Wayland give it: the evdev code + 8), so that a Danish, a
// German and a French keyboard play the same notes whatever their keys print. The row from Z is
// the white keys of the lower octave with the row from A as its black keys, the row from Q the
// white keys an octave higher with the digits as its black keys. No Qt.
namespace live {

// Semitones above the lower octave's C of the key at scanCode, or none for a key that plays no
// note.
std::optional<int> keyboardSemitone(std::uint32_t scanCode);

// The MIDI note a key plays with the lower row's C at lowestC (48 for the octave below middle C).
std::optional<int> keyboardNote(std::uint32_t scanCode, int lowestC);

// The octaves the lower row's C may be moved to: its C from 12 (C0) to 96 (C7).
inline constexpr int kLowestKeyboardC = 12;
inline constexpr int kHighestKeyboardC = 96;
inline constexpr int kDefaultKeyboardC = 48;

// The scan code of a key that plays semitone, the first on the keyboard, for naming the keys in
// a picture; 0 for none.
std::uint32_t keyboardScanCode(int semitone);

}  // namespace live
