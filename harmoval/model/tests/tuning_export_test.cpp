// Harmoval's tunings as other instruments get them: the bulk tuning dump (.syx) and AnaMark's
// file (.tun), each read back by a reader of its own here (by the formats' definitions, not the
// writers' code) and compared, key by key, with the cents Harmoval shows, for every temperament
// and for hand tunings at both ends of the sliders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "formats/anamark_tuning.h"
#include "formats/midi_tuning.h"
#include "harmoval/model/exact_frequency.h"
#include "harmoval/model/presets.h"

namespace harmoval {
namespace {

struct NamedTuning {
    std::string name;
    TuningState state;
};

std::vector<NamedTuning> everyTuning() {
    std::vector<NamedTuning> tunings;
    for (const Preset preset : kAllPresets) {
        NamedTuning tuning{std::string(temperamentName(preset)), {}};
        scrolTILcent(tuning.state, presetPositions(preset));
        tunings.push_back(tuning);
    }
    for (const int end : {kSliderMinimumSteps, kSliderMaximumSteps}) {
        SliderPositions positions;
        for (int k = kFirstSliderPitchClass; k <= kLastSliderPitchClass; ++k)
            positions[k] = end;
        NamedTuning tuning{"every slider at " + std::to_string(end), {}};
        scrolTILcent(tuning.state, positions);
        tunings.push_back(tuning);
    }
    return tunings;
}

// The cents Harmoval gives key n above the middle octave's C: its pitch class's cents and whole
// octaves (key 60 is that C).
long double harmovalCents(const TuningState& state, int key) {
    const int pitchClass = key % 12 + 1;
    const int octave = key / 12 - 5;
    return state.cents[pitchClass] + 1200.0L * octave;
}

// A frequency as cents above the C Harmoval's readout starts from (261.6 Hz).
long double centsAboveReference(long double hz) {
    return 1200.0L * std::log2(hz / 261.6L);
}

// The bulk dump read as the tuning standard defines it: F0 7E <device> 08 01 <program>, 16 name
// bytes, 128 times <semitone> <fraction high 7 bits> <fraction low 7 bits>, the checksum (XOR of
// everything between F0 and it, in seven bits), F7. A key's pitch is the equal-tempered semitone
// (A4 = 69 = 440 Hz) plus fraction/16384 of a semitone.
std::vector<long double> readBulkDump(const std::vector<std::uint8_t>& bytes, std::string& name) {
    EXPECT_EQ(bytes.size(), 408u);
    if (bytes.size() != 408)
        return {};
    EXPECT_EQ(bytes[0], 0xF0);
    EXPECT_EQ(bytes[1], 0x7E);
    EXPECT_EQ(bytes[3], 0x08);
    EXPECT_EQ(bytes[4], 0x01);
    EXPECT_EQ(bytes[407], 0xF7);
    int sum = 0;
    for (int i = 1; i <= 405; ++i)
        sum ^= bytes[i];
    EXPECT_EQ(sum & 0x7F, bytes[406]) << "checksum";
    name.assign(bytes.begin() + 6, bytes.begin() + 22);
    std::vector<long double> hz;
    for (int key = 0; key < 128; ++key) {
        const int at = 22 + 3 * key;
        const int semitone = bytes[at];
        const int fraction = bytes[at + 1] * 128 + bytes[at + 2];
        EXPECT_FALSE(semitone == 0x7F && fraction == 0x3FFF) << "no change at key " << key;
        hz.push_back(440.0L * std::pow(2.0L, (semitone + fraction / 16384.0L - 69) / 12));
    }
    return hz;
}

// A .tun section's notes as frequencies: "note n=cents" above BaseFreq (8.1757989156... Hz when
// the section does not give it); lines starting with ";" are comments; keys are case-blind.
std::map<int, long double> readTunSection(const std::string& text, const std::string& section) {
    std::map<int, long double> notes;
    std::istringstream lines(text);
    std::string line;
    std::string current;
    long double base = 8.1757989156437073336L;
    std::map<int, long double> cents;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            current = line;
            continue;
        }
        if (current != section)
            continue;
        const std::size_t equals = line.find('=');
        std::string key = line.substr(0, equals);
        std::transform(key.begin(), key.end(), key.begin(), ::tolower);
        const std::string value = line.substr(equals + 1);
        if (key == "basefreq")
            base = std::strtold(value.c_str(), nullptr);
        else if (key.rfind("note ", 0) == 0)
            cents[std::stoi(key.substr(5))] = std::strtold(value.c_str(), nullptr);
    }
    for (const auto& [key, c] : cents)
        notes[key] = base * std::pow(2.0L, c / 1200);
    return notes;
}

struct Worst {
    long double error = 0;
    std::string where;
    void add(long double e, const std::string& what) {
        if (e > error) {
            error = e;
            where = what;
        }
    }
};

TEST(TuningExport, BulkDumpReadsBackWithinHalfAFractionStep) {
    // Key 0 (C at 261.6 / 32 Hz) lies 0.17 cent below MIDI note 0: clamped to it and said.
    constexpr long double kHalfStep = 100.0L / 16384 / 2;
    Worst worst;
    for (const NamedTuning& tuning : everyTuning()) {
        const auto dump =
            formats::mtsBulkTuningDump(midiKeyFrequenciesHz(tuning.state), tuning.name, 0);
        EXPECT_EQ(dump.clampedKeys, std::vector<int>{0}) << tuning.name;
        std::string name;
        const std::vector<long double> hz = readBulkDump(dump.bytes, name);
        ASSERT_EQ(hz.size(), 128u);
        EXPECT_EQ(name, formats::mtsTuningName(tuning.name));
        EXPECT_NEAR(hz[0], 440.0L * std::pow(2.0L, -69.0L / 12), 1e-12L);
        for (int key = 1; key < 128; ++key) {
            const long double error =
                std::fabs(centsAboveReference(hz[key]) - harmovalCents(tuning.state, key));
            EXPECT_LE(error, kHalfStep + 1e-9L) << tuning.name << " key " << key;
            worst.add(error, tuning.name + " key " + std::to_string(key));
        }
    }
    std::cout << "largest .syx error: " << static_cast<double>(worst.error) << " cent ("
              << worst.where << ")\n";
}

TEST(TuningExport, TunReadsBackInBothSections) {
    Worst exact;
    Worst whole;
    for (const NamedTuning& tuning : everyTuning()) {
        const auto file =
            formats::writeAnaMarkTuning(midiKeyFrequenciesHz(tuning.state), tuning.name);
        EXPECT_TRUE(file.invalidKeys.empty());
        const auto precise = readTunSection(file.text, "[Exact Tuning]");
        const auto rounded = readTunSection(file.text, "[Tuning]");
        ASSERT_EQ(precise.size(), 128u);
        ASSERT_EQ(rounded.size(), 128u);
        for (int key = 0; key < 128; ++key) {
            const long double expected = harmovalCents(tuning.state, key);
            const long double e = std::fabs(centsAboveReference(precise.at(key)) - expected);
            EXPECT_LE(e, 0.5e-6L + 1e-9L) << tuning.name << " key " << key;
            exact.add(e, tuning.name + " key " + std::to_string(key));
            // Whole cents above note 0 of equal temperament, so half a cent either way.
            const long double w = std::fabs(centsAboveReference(rounded.at(key)) - expected);
            EXPECT_LE(w, 0.5L + 1e-9L) << tuning.name << " key " << key;
            whole.add(w, tuning.name + " key " + std::to_string(key));
        }
    }
    std::cout << "largest .tun [Exact Tuning] error: " << static_cast<double>(exact.error)
              << " cent (" << exact.where << ")\n"
              << "largest .tun [Tuning] error: " << static_cast<double>(whole.error) << " cent ("
              << whole.where << ")\n";
}

}  // namespace
}  // namespace harmoval
