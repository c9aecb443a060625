#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The microphone through SDL2's audio capture: the inputs found, one of them opened, and what it
// heard since the last read, as samples of full scale -1 ... 1, one channel, at the device's rate.
// No Qt. Everything is called from one thread (the window's).
//
// Starting SDL's audio and opening a device can block for good (a sound server that does not
// answer), so both run on a thread of their own and are given up after deadline: the program
// then goes on as on a machine without a microphone.
namespace audio {

class SdlCapture {
  public:
    static constexpr std::chrono::milliseconds kDefaultDeadline{2000};
    // The rate asked for; SDL converts where the device has another.
    static constexpr int kRate = 48000;

    explicit SdlCapture(std::chrono::milliseconds deadline = kDefaultDeadline);
    ~SdlCapture();
    SdlCapture(const SdlCapture&) = delete;
    SdlCapture& operator=(const SdlCapture&) = delete;

    // The names of the capture devices SDL finds (none without SDL's audio, a sound server or a
    // microphone).
    std::vector<std::string> inputs();

    // Opens input (one of inputs(); empty for the system's default) and starts listening;
    // whether it opened. An open input is closed first.
    bool open(const std::string& input);
    void close();
    bool isOpen() const { return device_ != 0; }
    // The rate of what read() gives (kRate once open).
    int sampleRate() const { return rate_; }

    // Appends what the device heard since the last read to samples; how many were appended.
    std::size_t read(std::vector<float>& samples);

  private:
    std::chrono::milliseconds deadline_;
    std::uint32_t device_ = 0;  // SDL's device id, 0 while none is open
    int rate_ = kRate;
    bool started_ = false;
};

}  // namespace audio
