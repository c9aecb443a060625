#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "audio/stream_player.h"
#include "audio/voice_block.h"
#include "live/event_queue.h"

// The live voices both programs play through: keys pressed on the computer keyboard or a MIDI
// keyboard become voices of one tone, summed and encoded as the programs' unsigned 8-bit mono
// samples as the device asks for them. The audio thread allocates nothing and takes no lock that
// can wait: events and tones reach it through lock-free hand-overs. No Qt.
namespace live {

inline constexpr int kVoiceCount = 16;
inline constexpr int kPartials = audio::kVoiceHarmonics;

// A tone as the engine plays it, every time in samples of its own rate.
struct Tone {
    std::int32_t sampleRate = 11025;
    // Partial k's sine and cosine weight at [k - 1]: the sample is the level times their sum.
    std::array<long double, kPartials> sines{};
    std::array<long double, kPartials> cosines{};
    // The envelope, as Sonavik's melody notes have it from their start at sample 0: the attack's
    // line from (-1, 0) to (attackEnd, peak), the decay's from (attackEnd - 1, peak) to
    // (decayEnd, sustain), then the sustain while the key is held; the release's line from (r - 1,
    // the level then) to (r + release, 0) once it is let go at r. Every level is times gain,
    // rounded half to even.
    std::int64_t attackEnd = 0;
    std::int64_t decayEnd = 0;
    std::int64_t release = 0;
    std::int64_t peak = 0;
    std::int64_t sustain = 0;
    long double gain = 1;
    // Vibrato: 0 none, 1 constant depth, 2 depth swelling from the note's start to 1 at a quarter
    // of swellLength and back to 0 at swellLength. depth in thousandths of the frequency.
    int vibratoMode = 0;
    double vibratoHz = 0;
    double vibratoDepth = 0;
    std::int64_t swellLength = 0;

    bool operator==(const Tone&) const = default;
};

class Engine final : public audio::SampleSource {
  public:
    explicit Engine(const Tone& tone = {});

    // The window thread's side: events and a new tone, heard from the next buffer on. False when
    // the audio thread has fallen a whole ring behind and the event is dropped.
    bool post(const Event& event) { return windowEvents_.push(event); }
    // The MIDI input's own thread.
    bool postMidi(const Event& event) { return midiEvents_.push(event); }
    // Held voices keep their place in the envelope; the rate is the one the device was opened at
    // (a tone of another rate needs the device opened again).
    void setTone(const Tone& tone);

    // The audio thread's side.
    void fill(std::span<std::uint8_t> samples) override;

    // Samples made since the engine was made (any thread).
    std::int64_t position() const { return position_.load(std::memory_order_relaxed); }
    // The position at which the newest note-on was first heard, or -1 (any thread).
    std::int64_t lastNoteOnPosition() const { return lastNoteOn_.load(std::memory_order_relaxed); }

  private:
    struct Voice {
        bool active = false;
        bool held = false;       // the key is down
        bool sustained = false;  // let go while the pedal was down
        std::int32_t note = 0;
        double baseHz = 0;  // as pressed or retuned, before the bend
        double velocity = 1;
        std::int64_t p = 0;            // samples since the note's start
        std::int64_t releaseAt = -1;   // p at which the release began, or -1
        std::int64_t releaseFrom = 0;  // the raw level then
        std::int64_t order = 0;        // when it started or was released, for stealing
        // The phase is offset + (p - from) w / rate: from the start exactly the melody's p w /
        // rate.
        long double offset = 0;
        std::int64_t from = 0;
        double hz = 0;  // baseHz times the bend
    };

    void handle(const Event& event);
    void noteOn(const Event& event);
    void release(Voice& voice);
    void setHz(Voice& voice, double hz);
    long double phase(const Voice& voice, std::int64_t p) const;
    std::int64_t rawLevel(const Voice& voice, std::int64_t p) const;
    std::int64_t scaled(std::int64_t level) const;
    void takeTone();
    void fillBlock(std::uint8_t* out, std::size_t frames);

    SpscQueue<256> windowEvents_;
    SpscQueue<256> midiEvents_;

    // Triple buffer of tones: the writer fills its slot and swaps it into the middle; the reader
    // swaps the middle out when it is new.
    std::array<Tone, 3> tones_{};
    int writeSlot_ = 0;
    std::atomic<int> middle_{1};  // slot index, bit 4 set when new
    int readSlot_ = 2;

    // The audio thread's own.
    Tone tone_;
    audio::VoiceTimbre timbre_;
    std::array<Voice, kVoiceCount> voices_{};
    std::int64_t counter_ = 0;
    bool pedal_ = false;
    double bend_ = 1;
    double mix_ = 1;  // 1 / the voices sounding, approached gradually so that nothing clicks
    bool noteOnPending_ = false;
    std::atomic<std::int64_t> position_{0};
    std::atomic<std::int64_t> lastNoteOn_{-1};
};

}  // namespace live
