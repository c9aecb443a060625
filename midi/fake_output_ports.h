#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "midi/midi_output.h"

namespace midi::testing {

// A MIDI system of a test's own: outputs that come and go, one that refuses to open, and the
// bytes each output was sent.
struct FakeSystem {
    std::vector<std::string> there = {"Piano", "Synth"};
    std::string refuses;
    std::string open;
    std::map<std::string, std::vector<std::vector<std::uint8_t>>> sent;
};

class FakeOutputPorts final : public OutputPorts {
  public:
    explicit FakeOutputPorts(FakeSystem& system) : system_(system) {}
    bool available() const override { return true; }
    std::vector<std::string> list() override { return system_.there; }
    bool open(const std::string& name) override {
        close();
        if (name == system_.refuses ||
            std::find(system_.there.begin(), system_.there.end(), name) == system_.there.end())
            return false;
        system_.open = name;
        return true;
    }
    void close() override { system_.open.clear(); }
    bool send(std::span<const std::uint8_t> message) override {
        if (system_.open.empty())
            return false;
        system_.sent[system_.open].emplace_back(message.begin(), message.end());
        return true;
    }

  private:
    FakeSystem& system_;
};

}  // namespace midi::testing
