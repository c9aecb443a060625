// Checks what SDL's disk driver captured while the real Harmoval played its three lessons, started
// one after the other with the key C in the start-up tuning (Pythagorean): the pure and then the
// tempered triad, the seven chords of "Koral" and the seven of "Jazz-koral", in this order, each
// byte for byte, with nothing between them but SDL's own silence (0x80) that the driver writes
// before, between and after sounds.
//
//   lesson_capture_check CAPTURE
//       the finished capture: exit 0 if it holds exactly those sixteen chords in order.
//   lesson_capture_check --gapless CAPTURE
//       the same, and each chord of a chorale must follow the one before it with no silence
//       between them at all: the program computes it while the one before sounds.
//   lesson_capture_check --wait COUNT SECONDS CAPTURE
//       a capture still being written: exit 0 as soon as the first COUNT chords have arrived
//       complete, 1 at the first wrong byte or when SECONDS pass first.
//
// A chord's own bytes may be 0x80 as well, so silence is only skipped where a chord starts; each
// chord starts with our silence, 127 (every voice at phase 0), never with SDL's.
//
// The finished capture also gives the gap between the chords of each chorale: the device plays
// SDL's silence while it waits for the next chord, one byte per sample at 11025 per second. A
// gap holds the computing time of the next chord, which this check times here on the same machine,
// and what the player adds to it, which must stay within kMaxPlayerGapMs in the middle of the
// twelve gaps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/wav_image.h"
#include "harmoval/model/presets.h"
#include "harmoval/model/tuning.h"
#include "lesson_chords.h"

namespace {

using harmoval::lesson_testing::Bytes;
namespace lt = harmoval::lesson_testing;

constexpr std::uint8_t kSdlSilence = 0x80;
constexpr double kCaptureSamplesPerMs = 11.025;
// What the player may add to a gap in the middle of them all, and to any one gap: a busy machine
// may hold up the computing of one chord in the program while the check timed it unhindered.
constexpr double kMaxPlayerGapMs = 50;
constexpr double kMaxPlayerGapOnceMs = 150;

struct ExpectedChord {
    std::string name;
    Bytes samples;       // what reaches the device: the image without its header
    bool followsAChord;  // within a chorale, after its first chord
    double computingMs;  // how long rendering it took here
};

// The sixteen chords, from the start-up tuning as the model computes it.
std::vector<ExpectedChord> expectedChords() {
    harmoval::TuningState state;
    harmoval::scrolTILcent(state, harmoval::presetPositions(harmoval::Preset::pyt));
    harmoval::IndlaesFrek(state);
    const harmoval::FrequencyTable& table = state.frequencies;
    constexpr int kTonicOfC = 1;

    std::vector<ExpectedChord> chords;
    const auto add = [&](std::string name, const Bytes& image, bool followsAChord = false,
                         double computingMs = 0) {
        chords.push_back({std::move(name),
                          Bytes(image.begin() + audio::kWavHeaderBytes, image.end()), followsAChord,
                          computingMs});
    };
    add("the pure triad", lt::triadImage(lt::withPureTriad(table, kTonicOfC), kTonicOfC));
    add("the tempered triad", lt::triadImage(table, kTonicOfC));
    const auto addChorale = [&](const std::string& name, const lt::SpelledChorale& spelled) {
        for (std::size_t i = 0; i < spelled.size(); ++i) {
            const auto started = std::chrono::steady_clock::now();
            const audio::WavImage image = harmoval::sound::renderFourVoiceChord(
                table, lt::inKey(spelled[i], kTonicOfC), spelled[i].durationMs, lt::kAmplitude);
            const std::chrono::duration<double, std::milli> computing =
                std::chrono::steady_clock::now() - started;
            add(name + " chord " + std::to_string(i + 1), lt::bytesOf(image), i > 0,
                computing.count());
        }
    };
    addChorale("Koral", lt::kChoraleInC);
    addChorale("Jazz-koral", lt::kJazzChoraleInC);
    return chords;
}

struct Match {
    std::size_t complete = 0;                // chords found whole, in order
    std::vector<std::size_t> silenceBefore;  // SDL's silence in front of each chord found
    std::string fault;                       // empty while everything found agrees
};

// Follows the capture chord by chord. A capture that stops inside a chord or before one is not a
// fault: it may still be growing.
Match match(const Bytes& capture, const std::vector<ExpectedChord>& chords) {
    Match result;
    std::size_t at = 0;
    for (const ExpectedChord& chord : chords) {
        const std::size_t silenceStart = at;
        while (at < capture.size() && capture[at] == kSdlSilence)
            ++at;
        result.silenceBefore.push_back(at - silenceStart);
        const std::size_t available = std::min(chord.samples.size(), capture.size() - at);
        for (std::size_t i = 0; i < available; ++i) {
            if (capture[at + i] != chord.samples[i]) {
                result.fault = chord.name + ": sample " + std::to_string(i) + " (capture byte " +
                               std::to_string(at + i) + ") is " + std::to_string(capture[at + i]) +
                               ", expected " + std::to_string(chord.samples[i]);
                return result;
            }
        }
        if (available < chord.samples.size())
            return result;
        at += chord.samples.size();
        ++result.complete;
    }
    for (; at < capture.size(); ++at) {
        if (capture[at] != kSdlSilence) {
            result.fault = "byte " + std::to_string(at) + " after the last chord is " +
                           std::to_string(capture[at]) + ", not silence";
            return result;
        }
    }
    return result;
}

Bytes readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int usage() {
    std::fprintf(stderr,
                 "usage: lesson_capture_check [--gapless] CAPTURE\n"
                 "       lesson_capture_check --wait COUNT SECONDS CAPTURE\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::vector<ExpectedChord> chords = expectedChords();

    const bool gapless = argc == 3 && std::string(argv[1]) == "--gapless";
    if (argc == 2 || gapless) {
        const Bytes capture = readAll(argv[argc - 1]);
        const Match m = match(capture, chords);
        if (!m.fault.empty() || m.complete != chords.size()) {
            std::fprintf(stderr, "capture check: %zu of %zu chords in order; %s\n", m.complete,
                         chords.size(), m.fault.empty() ? "the rest is missing" : m.fault.c_str());
            return 1;
        }
        std::printf("capture check: all %zu chords in order, byte for byte (%zu bytes)\n",
                    chords.size(), capture.size());
        std::vector<double> added;  // what the player added to each gap
        bool gapsFit = true;
        for (std::size_t i = 0; i < chords.size(); ++i) {
            if (!chords[i].followsAChord)
                continue;
            const double gapMs = static_cast<double>(m.silenceBefore[i]) / kCaptureSamplesPerMs;
            added.push_back(gapMs - chords[i].computingMs);
            std::printf(
                "capture check: %s after a gap of %.1f ms, %.1f ms of it the chord's "
                "computing time here\n",
                chords[i].name.c_str(), gapMs, chords[i].computingMs);
            if (added.back() > kMaxPlayerGapOnceMs) {
                std::fprintf(stderr,
                             "capture check: the player adds %.1f ms to the gap before %s, more "
                             "than %.0f ms\n",
                             added.back(), chords[i].name.c_str(), kMaxPlayerGapOnceMs);
                gapsFit = false;
            }
            if (gapless && m.silenceBefore[i] > 0) {
                std::fprintf(stderr, "capture check: %zu bytes of silence before %s\n",
                             m.silenceBefore[i], chords[i].name.c_str());
                gapsFit = false;
            }
        }
        std::sort(added.begin(), added.end());
        const double median = (added[added.size() / 2] + added[(added.size() - 1) / 2]) / 2;
        std::printf(
            "capture check: the player adds %.1f ms to a gap in the middle (%.1f ... %.1f)\n",
            median, added.front(), added.back());
        if (median > kMaxPlayerGapMs) {
            std::fprintf(stderr, "capture check: that is more than %.0f ms\n", kMaxPlayerGapMs);
            gapsFit = false;
        }
        return gapsFit ? 0 : 1;
    }

    if (argc != 5 || std::string(argv[1]) != "--wait")
        return usage();
    char* end = nullptr;
    const unsigned long count = std::strtoul(argv[2], &end, 10);
    if (*end != '\0' || count == 0 || count > chords.size())
        return usage();
    const unsigned long seconds = std::strtoul(argv[3], &end, 10);
    if (*end != '\0' || seconds == 0 || seconds > 600)
        return usage();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        const Match m = match(readAll(argv[4]), chords);
        if (!m.fault.empty()) {
            std::fprintf(stderr, "capture check: %s\n", m.fault.c_str());
            return 1;
        }
        if (m.complete >= count) {
            std::printf("capture check: %lu chords have arrived\n", count);
            return 0;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(stderr, "capture check: after %lu s only %zu of %lu chords\n", seconds,
                         m.complete, count);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}
