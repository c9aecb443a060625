/*
 * Turns key frequencies into the tuning messages an instrument still lacks, by comparing them with
 * what was last sent, and separately decides when a change may go out. Setting a target clears the
 * remembered data, so the next update sends everything and later ones only differences. The
 * schedule holds no messages: changed() sets a due time, which takeDue() must claim before a new
 * one can be set.
 */
#include "midi/tuning_sender.h"

#include <algorithm>

namespace midi {
namespace {

constexpr int kChannels = 16;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kRpnMsb = 101;
constexpr std::uint8_t kRpnLsb = 100;
constexpr std::uint8_t kDataEntry = 6;
constexpr std::uint8_t kTuningProgramChange = 3;
constexpr std::uint8_t kTuningBankSelect = 4;
constexpr std::uint8_t kNullParameter = 127;

}  // namespace

std::vector<formats::Bytes> selectTuningProgram(int channel, int program) {
    const auto cc = static_cast<std::uint8_t>(kControlChange | (channel & 0x0F));
    const auto value = static_cast<std::uint8_t>(std::clamp(program, 0, 127));
    return {
        {cc, kRpnMsb, 0},
        {cc, kRpnLsb, kTuningBankSelect},
        {cc, kDataEntry, 0},
        {cc, kRpnMsb, 0},
        {cc, kRpnLsb, kTuningProgramChange},
        {cc, kDataEntry, value},
        {cc, kRpnMsb, kNullParameter},
        {cc, kRpnLsb, kNullParameter},
    };
}

void TuningSender::setTarget(const TuningTarget& target) {
    target_ = target;
    // Data bytes in a MIDI message have the top bit clear, so both values are kept within 0 to
    // 127.
    target_.deviceId &= 0x7F;
    target_.program = std::clamp(target_.program, 0, 127);
    forget();
}

void TuningSender::forget() {
    sentPitches_.reset();
    sentScale_.reset();
}

std::vector<formats::Bytes> TuningSender::update(const formats::KeyFrequencies& keys) {
    std::vector<formats::Bytes> messages;
    if (target_.form == TuningForm::scaleOctave2Byte) {
        formats::Bytes scale =
            formats::mtsScaleOctaveTuning2Byte(keys, true, 0xFFFF, target_.deviceId).bytes;
        if (sentScale_ != scale) {
            messages.push_back(scale);
            sentScale_ = std::move(scale);
        }
        return messages;
    }
    std::array<formats::MtsPitch, 128> pitches{};
    // Comparing at the resolution of the data, not in hertz, keeps a movement too small to alter
    // the bytes from being sent.
    for (std::size_t key = 0; key < pitches.size(); ++key)
        pitches[key] = formats::mtsPitchOfFrequency(keys[key]).pitch;
    std::vector<int> changed;
    for (int key = 0; key < 128; ++key) {
        const auto k = static_cast<std::size_t>(key);
        if (!sentPitches_ || (*sentPitches_)[k] != pitches[k])
            changed.push_back(key);
    }
    if (!sentPitches_) {
        // The tuning first, so that no note plays in a program the instrument does not have yet.
        for (formats::MtsMessage& m :
             formats::mtsSingleNoteTuningChange(keys, target_.program, target_.deviceId))
            messages.push_back(std::move(m.bytes));
        for (int channel = 0; channel < kChannels; ++channel) {
            for (formats::Bytes& m : selectTuningProgram(channel, target_.program))
                messages.push_back(std::move(m));
        }
    } else {
        for (formats::MtsMessage& m :
             formats::mtsSingleNoteTuningChange(keys, changed, target_.program, target_.deviceId))
            messages.push_back(std::move(m.bytes));
    }
    sentPitches_ = pitches;
    return messages;
}

SendSchedule::Clock::time_point SendSchedule::changed(Clock::time_point now) {
    // Further changes leave the due time alone; moving it on would hold back sending for as long
    // as a slider moves.
    if (pending_)
        return due_;
    pending_ = true;
    // With a gap of 20 ms and a send at 0, a change at 5 is due at 20, one at 30 at once.
    due_ = lastSent_ && now - *lastSent_ < gap_ ? *lastSent_ + gap_ : now;
    return due_;
}

bool SendSchedule::takeDue(Clock::time_point now) {
    if (!pending_ || now < due_)
        return false;
    pending_ = false;
    // The gap runs from the time given here, not from due_: due at 20 but taken at 23, the next
    // waits until 43.
    lastSent_ = now;
    return true;
}

}  // namespace midi
