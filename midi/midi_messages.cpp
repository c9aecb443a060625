#include "midi/midi_messages.h"

#include <cmath>

namespace midi {

NoteFrequencies::NoteFrequencies() {
    for (int note = 0; note < kMidiNotes; ++note)
        set(note, 440 * std::pow(2.0, (note - 69) / 12.0));
}

std::optional<live::Event> translate(std::span<const std::uint8_t> message,
                                     const NoteFrequencies& hz) {
    using Kind = live::Event::Kind;
    if (message.size() < 3)
        return std::nullopt;
    const std::uint8_t status = message[0] & 0xF0;
    const std::uint8_t a = message[1];
    const std::uint8_t b = message[2];
    if ((message[0] & 0x80) == 0 || a > 127 || b > 127)
        return std::nullopt;
    switch (status) {
        case 0x90:
            if (b > 0)
                return live::Event{Kind::noteOn, a, hz[a], b / 127.0, 0};
            [[fallthrough]];
        case 0x80:
            return live::Event{Kind::noteOff, a, 0, 1, 0};
        case 0xB0:
            if (a == 64)
                return live::Event{Kind::sustain, 0, 0, 1, b >= 64 ? 1.0 : 0.0};
            if (a == 123 || a == 120)
                return live::Event{Kind::allOff, 0, 0, 1, 0};
            return std::nullopt;
        case 0xE0: {
            const int value = (b << 7 | a) - 8192;
            return live::Event{Kind::bend, 0, 0, 1,
                               std::pow(2.0, value / 8192.0 * kBendSemitones / 12)};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace midi
