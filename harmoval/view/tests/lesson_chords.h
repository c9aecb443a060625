#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "harmoval/model/frequency_table.h"
#include "harmoval/sound/chords.h"

// What the three listening lessons must play, written down the way a music teacher spells the
// chords, for the window tests and for the end-to-end check of the real program.
namespace harmoval::lesson_testing {

using Bytes = std::vector<std::uint8_t>;

// The program's sample-rate setting, at which the triads are played.
inline constexpr std::int32_t kTriadSampleRate = 11025;
inline constexpr std::int32_t kTriadMs = 2000;
inline constexpr std::uint8_t kAmplitude = 20;

// One chorale chord in the key C: four notes from the top voice down, and how long it sounds.
struct SpelledChord {
    std::string_view notes;
    std::int32_t durationMs;
};
using SpelledChorale = std::array<SpelledChord, 7>;

inline constexpr SpelledChorale kChoraleInC{{{"E4 C4 G3 C2", 1000},
                                             {"E4 H3 G3 E2", 1000},
                                             {"D4 A3 F3 F2", 1000},
                                             {"C4 A3 E3 A2", 1000},
                                             {"C4 A3 F3 F2", 1000},
                                             {"H3 G3 D3 G2", 1100},
                                             {"C4 G3 E3 C2", 2000}}};
inline constexpr SpelledChorale kJazzChoraleInC{{{"E4 C4 G3 C2", 1000},
                                                 {"E4 H3 G#3 E2", 1000},
                                                 {"E4 C4 A3 A2", 1000},
                                                 {"D4 A3 F#3 D3", 1000},
                                                 {"C4 A3 F3 D2", 1000},
                                                 {"H3 G3 D3 G2", 1100},
                                                 {"C4 G3 E3 C2", 2000}}};

// "E4" -> 5, "G#3" -> -3, "C2" -> -23: the note index of a note name with its octave number,
// octave 4 being the one from middle C (index 1).
inline int noteIndex(std::string_view spelled) {
    static constexpr std::array<std::string_view, 12> kNames{"C",  "C#", "D",  "Eb", "E",  "F",
                                                             "F#", "G",  "G#", "A",  "Bb", "H"};
    if (spelled.size() >= 2 && spelled.back() >= '0' && spelled.back() <= '9') {
        const std::string_view name = spelled.substr(0, spelled.size() - 1);
        const int octave = spelled.back() - '0';
        for (int k = 0; k < 12; ++k) {
            if (kNames[static_cast<std::size_t>(k)] == name)
                return k + 1 + (octave - 4) * 12;
        }
    }
    throw std::invalid_argument("no such note: " + std::string(spelled));
}

// The chord moved from C (tonic index 1) to the key whose tonic has note index r.
inline sound::FourVoices inKey(const SpelledChord& chord, int r) {
    sound::FourVoices notes{};
    std::size_t voice = 0;
    std::string_view rest = chord.notes;
    while (!rest.empty()) {
        const std::size_t blank = rest.find(' ');
        const std::string_view word = rest.substr(0, blank);
        if (voice == notes.size())
            throw std::invalid_argument("more than four notes: " + std::string(chord.notes));
        notes[voice++] = noteIndex(word) - 1 + r;
        rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
    }
    if (voice != notes.size())
        throw std::invalid_argument("fewer than four notes: " + std::string(chord.notes));
    return notes;
}

// The table with the pure major third (5/4) and fifth (3/2) above the tonic r.
inline FrequencyTable withPureTriad(FrequencyTable table, int r) {
    table[r + 4] = table[r] * 1.25;
    table[r + 7] = table[r] * 1.5;
    return table;
}

inline Bytes bytesOf(const audio::WavImage& image) {
    return {image.bytes().begin(), image.bytes().end()};
}

// The WAV image of the major triad on the tonic r, in the table's frequencies.
inline Bytes triadImage(const FrequencyTable& table, int r) {
    return bytesOf(sound::renderThreeVoiceChord(table, kTriadSampleRate, {r, r + 4, r + 7},
                                                kTriadMs, kAmplitude));
}

// The WAV images of the seven chords of a chorale in the key with tonic r.
inline std::vector<Bytes> choraleImages(const FrequencyTable& table, const SpelledChorale& chorale,
                                        int r) {
    std::vector<Bytes> images;
    for (const SpelledChord& chord : chorale) {
        images.push_back(bytesOf(
            sound::renderFourVoiceChord(table, inKey(chord, r), chord.durationMs, kAmplitude)));
    }
    return images;
}

}  // namespace harmoval::lesson_testing
