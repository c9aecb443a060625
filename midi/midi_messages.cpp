/*
 * Converts between raw MIDI channel messages and live events in both directions, and fills the
 * table of note frequencies. translate() takes a note's frequency from that table, while
 * channelMessage() sends only the note number and leaves the frequency out. Both scale bends by
 * kBendSemitones, so a bend within range survives the round trip but for rounding.
 */
#include "midi/midi_messages.h"

#include <algorithm>
#include <cmath>

namespace midi {

NoteFrequencies::NoteFrequencies() {
    // Equal temperament around note 69 at 440 Hz: note 57 is twelve steps lower and gets 440 *
    // 2^-1 = 220.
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
    // A status byte has its top bit set and data bytes do not. The check on a also keeps hz[a]
    // within its 128 entries.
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
            // Two 7-bit halves, the low one first, centred on 8192. Bytes 0x00 0x60 give 12288 -
            // 8192 = 4096, half the reach: one semitone up, a factor of 2^(1/12).
            const int value = (b << 7 | a) - 8192;
            return live::Event{Kind::bend, 0, 0, 1,
                               std::pow(2.0, value / 8192.0 * kBendSemitones / 12)};
        }
        default:
            return std::nullopt;
    }
}

bool isOwnPort(std::string_view portName) {
    const std::string_view own = kClientName;
    if (portName.substr(0, own.size()) != own)
        return false;
    // "Harmoval-Sonavik:..." or JACK's "Harmoval-Sonavik-01:...", not "Harmoval-Sonavik Piano".
    const std::string_view rest = portName.substr(own.size());
    return rest.empty() || rest.front() == ':' || rest.front() == '-';
}

std::vector<std::uint8_t> channelMessage(const live::Event& event, int channel) {
    using Kind = live::Event::Kind;
    const auto status = [&](std::uint8_t kind) {
        return static_cast<std::uint8_t>(kind | (channel & 0x0F));
    };
    const auto dataByte = [](long value) {
        return static_cast<std::uint8_t>(std::clamp(value, 0L, 127L));
    };
    // Holds for every kind, so events without a note must carry a valid one too, as translate()'s
    // do with 0.
    if (event.note < 0 || event.note > 127)
        return {};
    const auto note = static_cast<std::uint8_t>(event.note);
    switch (event.kind) {
        case Kind::noteOn: {
            // Never 0, which would be a note off.
            const long velocity = std::max(1L, std::lround(event.velocity * 127));
            return {status(0x90), note, dataByte(velocity)};
        }
        case Kind::noteOff:
            return {status(0x80), note, 0};
        case Kind::sustain:
            return {status(0xB0), 64, static_cast<std::uint8_t>(event.value != 0 ? 127 : 0)};
        case Kind::allOff:
            return {status(0xB0), 123, 0};
        case Kind::bend: {
            // Written as a negation so that NaN is turned away too; log2 needs a positive value.
            if (!(event.value > 0) || !std::isfinite(event.value))
                return {};
            // Two semitones up come to 8192 + 8192 = 16384, one more than 14 bits hold, hence the
            // clamp.
            const long value =
                std::clamp(std::lround(std::log2(event.value) * 12 / kBendSemitones * 8192) + 8192,
                           0L, 16383L);
            return {status(0xE0), static_cast<std::uint8_t>(value & 0x7F),
                    static_cast<std::uint8_t>(value >> 7)};
        }
        case Kind::retune:
            return {};
    }
    return {};
}

}  // namespace midi
