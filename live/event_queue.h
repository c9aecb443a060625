#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// What the window (or a MIDI input) asks of the live voices, passed to the audio thread through a
// fixed ring that neither side ever waits on. No Qt.
namespace live {

struct Event {
    enum class Kind : std::uint8_t {
        noteOn,   // note starts at hz with velocity (0 ... 1)
        noteOff,  // note's key is let go (held on while the sustain pedal is down)
        retune,   // note sounds at hz from now on, its phase continuous
        allOff,   // every note released, the pedal lifted
        sustain,  // the pedal down (value != 0) or up
        bend,     // every note's frequency times value
    };
    Kind kind = Kind::allOff;
    std::int32_t note = 0;  // the key's own number (a MIDI note, a key of the keyboard)
    double hz = 0;
    double velocity = 1;
    double value = 0;
};

// One producer thread and one consumer thread, a fixed number of slots, no allocation, no lock:
// push fails (the event is dropped) only when the consumer has fallen a whole ring behind.
template <std::size_t Capacity>
class SpscQueue {
    static_assert((Capacity & (Capacity - 1)) == 0, "a power of two");

  public:
    bool push(const Event& event) {
        const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= Capacity)
            return false;
        slots_[tail & (Capacity - 1)] = event;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool pop(Event& event) {
        const std::uint32_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire))
            return false;
        event = slots_[head & (Capacity - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

  private:
    std::array<Event, Capacity> slots_{};
    alignas(64) std::atomic<std::uint32_t> head_{0};
    alignas(64) std::atomic<std::uint32_t> tail_{0};
};

}  // namespace live
