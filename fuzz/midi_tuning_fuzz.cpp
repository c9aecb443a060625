// The MIDI Tuning Standard's messages and AnaMark's file for any 128 frequencies (NaN, infinities,
// zero, negative and huge values included): every message has its length, no data byte has its
// high bit, the bulk dump's checksum holds, the reserved 7F 7F 7F never appears, a key that was not
// clamped reads back within half a fraction step of its frequency, and the .tun text holds only
// numbers a reader can take.
#include <cmath>
#include <string>

#include "formats/anamark_tuning.h"
#include "formats/midi_tuning.h"
#include "fuzz/fuzz_input.h"

namespace {

bool isClamped(const std::vector<int>& clamped, int key) {
    for (const int k : clamped) {
        if (k == key)
            return true;
    }
    return false;
}

void checkData(const formats::Bytes& bytes) {
    FUZZ_CHECK(bytes.front() == 0xF0 && bytes.back() == 0xF7, "not a system exclusive message");
    for (std::size_t i = 1; i + 1 < bytes.size(); ++i)
        FUZZ_CHECK(bytes[i] < 0x80, "a data byte with its high bit at " + std::to_string(i));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    formats::KeyFrequencies keys{};
    for (long double& hz : keys) {
        // Mostly musical frequencies, sometimes any bit pattern of a double.
        const std::uint8_t kind = input.byte();
        if (kind % 8 == 0)
            hz = input.real<double>();
        else
            hz = 8.0L * std::exp2(input.integer<std::uint16_t>() / 4096.0L);
    }
    const int program = static_cast<int>(input.inRange(-1000, 1000));
    const std::string name = input.text(40);

    const formats::MtsMessage dump = formats::mtsBulkTuningDump(keys, name, program);
    FUZZ_CHECK(dump.bytes.size() == 408, "a bulk dump of " + std::to_string(dump.bytes.size()));
    checkData(dump.bytes);
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i <= 405; ++i)
        sum ^= dump.bytes[i];
    FUZZ_CHECK((sum & 0x7F) == dump.bytes[406], "the checksum does not hold");
    for (int key = 0; key < 128; ++key) {
        const std::size_t at = 22 + 3 * static_cast<std::size_t>(key);
        const int semitone = dump.bytes[at];
        const int fraction = dump.bytes[at + 1] * 128 + dump.bytes[at + 2];
        FUZZ_CHECK(!(semitone == 0x7F && fraction == 0x3FFF), "no change sent by mistake");
        if (!isClamped(dump.clampedKeys, key)) {
            const long double note = semitone + fraction / 16384.0L;
            const long double wanted = 69 + 12 * std::log2(keys[key] / 440.0L);
            FUZZ_CHECK(std::fabs(note - wanted) <= 0.5L / 16384 + 1e-9L,
                       "key " + std::to_string(key) + " off by more than half a step");
        }
    }

    const auto changes = formats::mtsSingleNoteTuningChange(keys, program, 0x7F);
    FUZZ_CHECK(changes.size() == 2, "not two single-note messages");
    for (const auto& message : changes) {
        FUZZ_CHECK(message.bytes.size() == 264, "a single-note message of another length");
        checkData(message.bytes);
    }
    const auto octave = formats::mtsScaleOctaveTuning2Byte(keys, input.byte() % 2 == 0,
                                                           input.integer<std::uint16_t>());
    FUZZ_CHECK(octave.bytes.size() == 33, "a scale/octave message of another length");
    checkData(octave.bytes);

    const formats::AnaMarkFile file = formats::writeAnaMarkTuning(keys, name);
    for (const char* bad : {"nan", "inf", "e+", "e-"})
        FUZZ_CHECK(file.text.find(bad) == std::string::npos || name.find(bad) != std::string::npos,
                   std::string("the .tun holds ") + bad);
    return 0;
}
