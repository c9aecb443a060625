// What Harmoval's held chord costs per voice: the share of one core that making its sound takes
// (compute time per second of sound), for one, two and three voices at 44100 in device buffers of
// 512 frames, retuned every half second (so that fades are part of it), against the literal
// transcription of the same chord (harmoval/sound/reference) in the same run. The two must give
// the same bytes; the program fails where they do not.
//
// --rounds N (15): interleaved rounds, median (min-max) given. --short: one round of one second,
// for continuous integration (no figure is checked).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "harmoval/sound/held_chord.h"
#include "harmoval/sound/reference/held_chord_reference.h"

namespace {

using Clock = std::chrono::steady_clock;
using harmoval::sound::HeldChord;

constexpr std::int32_t kRate = 44100;
constexpr std::size_t kBuffer = 512;

struct Spread {
    double median, low, high;
};

Spread spreadOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return {n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.front(), v.back()};
}

std::string shown(const Spread& s, const char* format) {
    char text[96];
    std::string f = std::string(format) + " (" + format + "-" + format + ")";
    std::snprintf(text, sizeof text, f.c_str(), s.median, s.low, s.high);
    return text;
}

// The chord of `voices` voices (the others silent), retuned every half second between two
// tunings of C major.
HeldChord::Voices tuning(int voices, bool pure) {
    HeldChord::Voices hz =
        pure ? HeldChord::Voices{261.0, 326.25, 391.5} : HeldChord::Voices{261.0, 327.0, 390.0};
    for (int k = voices; k < 3; ++k)
        hz[static_cast<std::size_t>(k)] = 0;
    return hz;
}

template <class Chord>
double secondsFor(Chord& chord, int voices, double soundSeconds, std::vector<std::uint8_t>& out) {
    const auto samples = static_cast<std::size_t>(soundSeconds * kRate);
    out.assign(samples, 0);
    const std::size_t halfSecond = kRate / 2;
    const auto start = Clock::now();
    for (std::size_t at = 0; at < samples; at += kBuffer) {
        const std::size_t n = std::min(kBuffer, samples - at);
        chord.fill(std::span(out).subspan(at, n));
        if ((at + n) % halfSecond < kBuffer)
            chord.retune(tuning(voices, ((at + n) / halfSecond) % 2 == 1));
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    double soundSeconds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            rounds = 1;
            soundSeconds = 1;
        } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--short] [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    bool failed = false;
    std::printf("The held chord at %d Hz, %.0f s of sound per round, %d rounds, median (min-max)\n",
                kRate, soundSeconds, rounds);
    std::printf("%-7s %28s %28s %24s %24s\n", "voices", "vector kernel, % of a core",
                "literal, % of a core", "per voice, % of a core", "literal / kernel");
    for (int voices = 1; voices <= 3; ++voices) {
        std::vector<double> fast, literal, perVoice, ratio;
        for (int r = 0; r < rounds; ++r) {
            HeldChord chord(kRate, tuning(voices, false));
            harmoval::sound::reference::LiteralHeldChord exact(kRate, tuning(voices, false));
            std::vector<std::uint8_t> a, b;
            const double tf = secondsFor(chord, voices, soundSeconds, a);
            const double tl = secondsFor(exact, voices, soundSeconds, b);
            if (a != b) {
                std::printf(
                    "FAIL: %d voices: the held chord's bytes differ from the literal ones\n",
                    voices);
                failed = true;
            }
            fast.push_back(100 * tf / soundSeconds);
            literal.push_back(100 * tl / soundSeconds);
            perVoice.push_back(100 * tf / soundSeconds / voices);
            ratio.push_back(tl / tf);
        }
        std::printf("%-7d %28s %28s %24s %24s\n", voices, shown(spreadOf(fast), "%.3f").c_str(),
                    shown(spreadOf(literal), "%.2f").c_str(),
                    shown(spreadOf(perVoice), "%.3f").c_str(),
                    shown(spreadOf(ratio), "%.1f").c_str());
    }
    return failed ? 1 : 0;
}
