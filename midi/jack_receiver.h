#pragma once

#include <jack/jack.h>
#include <jack/midiport.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An instrument for the tests, written on JACK itself (not on the MIDI library the programs send
// through): a client with one MIDI input port that keeps every message it is sent, byte for byte.
namespace midi::testing {

using Message = std::vector<std::uint8_t>;

class JackReceiver {
  public:
    // A client of this name with an input port "in", once the server answers (a few seconds at
    // most); check ok(). onMessage, when given, is told of each message as it comes, on JACK's
    // thread.
    explicit JackReceiver(const std::string& client,
                          std::function<void(const Message&)> onMessage = {})
        : onMessage_(std::move(onMessage)) {
        using namespace std::chrono_literals;
        for (int attempt = 0; attempt < 100 && client_ == nullptr; ++attempt) {
            jack_status_t status{};
            client_ = jack_client_open(client.c_str(), JackNoStartServer, &status);
            if (client_ == nullptr)
                std::this_thread::sleep_for(50ms);
        }
        if (client_ == nullptr)
            return;
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client_, &JackReceiver::process, this);
        if (port_ == nullptr || jack_activate(client_) != 0) {
            jack_client_close(client_);
            client_ = nullptr;
        }
    }
    ~JackReceiver() { unplug(); }
    JackReceiver(const JackReceiver&) = delete;
    JackReceiver& operator=(const JackReceiver&) = delete;

    bool ok() const { return client_ != nullptr; }
    // The port's full name, as the MIDI library lists it ("client:in").
    std::string portName() const { return client_ ? jack_port_name(port_) : std::string(); }
    // The instrument goes away (a cable pulled).
    void unplug() {
        if (client_ != nullptr) {
            jack_deactivate(client_);
            jack_client_close(client_);
            client_ = nullptr;
        }
    }

    std::vector<Message> messages() const {
        const std::lock_guard lock(mutex_);
        return messages_;
    }
    void clear() {
        const std::lock_guard lock(mutex_);
        messages_.clear();
    }
    // Waits (a few seconds at most) until done(messages) holds; the messages then.
    std::vector<Message> waitFor(
        const std::function<bool(const std::vector<Message>&)>& done) const {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        for (;;) {
            std::vector<Message> now = messages();
            if (done(now) || std::chrono::steady_clock::now() > deadline)
                return now;
            std::this_thread::sleep_for(5ms);
        }
    }

  private:
    static int process(jack_nframes_t frames, void* self) {
        auto& receiver = *static_cast<JackReceiver*>(self);
        void* buffer = jack_port_get_buffer(receiver.port_, frames);
        const jack_nframes_t count = jack_midi_get_event_count(buffer);
        for (jack_nframes_t i = 0; i < count; ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, buffer, i) != 0)
                continue;
            Message message(event.buffer, event.buffer + event.size);
            if (receiver.onMessage_)
                receiver.onMessage_(message);
            const std::lock_guard lock(receiver.mutex_);
            receiver.messages_.push_back(std::move(message));
        }
        return 0;
    }

    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    std::function<void(const Message&)> onMessage_;
    mutable std::mutex mutex_;
    std::vector<Message> messages_;
};

}  // namespace midi::testing
