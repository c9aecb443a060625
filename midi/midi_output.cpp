#include "midi/midi_output.h"

#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

#include <algorithm>

#include "midi/midi_messages.h"

namespace midi {
namespace {

// The library reports its errors and warnings here instead of on the terminal; every call that
// can fail is judged by what it returns.
void quiet(RtMidiError::Type, const std::string&, void*) {}
void quietJack(const char*) {}

// Whether a JACK server answers now, asked without starting one and without JACK's complaints on
// the terminal (RtMidi would ask again, aloud, at every look at its ports).
bool jackServerAnswers() {
    jack_set_error_function(&quietJack);
    jack_set_info_function(&quietJack);
    jack_status_t status{};
    jack_client_t* client = jack_client_open("Harmoval-Sonavik-probe", JackNoStartServer, &status);
    if (client == nullptr)
        return false;
    jack_client_close(client);
    return true;
}

std::unique_ptr<RtMidiOut> makeOutput(RtMidi::Api api) {
    try {
        auto output = std::make_unique<RtMidiOut>(api, kClientName);
        output->setErrorCallback(&quiet, nullptr);
        return output;
    } catch (...) {
        // No such system here (ALSA without /dev/snd/seq).
        return nullptr;
    }
}

std::vector<std::string> portNames(RtMidiOut& output) {
    std::vector<std::string> names;
    try {
        const unsigned count = output.getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            std::string name = output.getPortName(i);
            if (!name.empty() && !isOwnPort(name))
                names.push_back(std::move(name));
        }
    } catch (...) {
        names.clear();
    }
    return names;
}

// Two clients of one system: one only looks at the ports (the window's poll), the other only opens
// and sends, so that a look never has to wait for a note or a note for a look.
class RtMidiOutputPorts final : public OutputPorts {
  public:
    RtMidiOutputPorts() { choose(); }

    bool available() const override { return lister_ != nullptr; }

    std::vector<std::string> list() override {
        // A JACK server started after the program is found at the next look.
        if (!lister_ ||
            (api_ == RtMidi::LINUX_ALSA && !sender_->isPortOpen() && portNames(*lister_).empty()))
            choose();
        return lister_ ? portNames(*lister_) : std::vector<std::string>{};
    }

    bool open(const std::string& name) override {
        close();
        if (!sender_)
            return false;
        // The sender's own numbering, which may differ from the lister's by now.
        try {
            const unsigned count = sender_->getPortCount();
            for (unsigned i = 0; i < count; ++i) {
                if (sender_->getPortName(i) == name) {
                    sender_->openPort(i, "MIDI-udgang");
                    return sender_->isPortOpen();
                }
            }
        } catch (...) {
        }
        return false;
    }

    void close() override {
        if (sender_ && sender_->isPortOpen()) {
            try {
                // RtMidi's JACK port waits (up to a second) for what is queued to go out first.
                sender_->closePort();
            } catch (...) {
            }
        }
    }

    bool send(std::span<const std::uint8_t> message) override {
        if (!sender_ || !sender_->isPortOpen())
            return false;
        try {
            sender_->sendMessage(message.data(), message.size());
            return true;
        } catch (...) {
            return false;
        }
    }

  private:
    // JACK when a server answers with somewhere to send to, else ALSA's sequencer (asked once: it
    // is there from the machine's start or not at all, and asking aloud again would print each
    // time), else JACK with nothing to send to yet.
    void choose() {
        std::unique_ptr<RtMidiOut> lister;
        RtMidi::Api api = RtMidi::UNIX_JACK;
        if (jackServerAnswers())
            lister = makeOutput(api);
        if ((!lister || portNames(*lister).empty()) && !alsaAsked_) {
            alsaAsked_ = true;
            if (std::unique_ptr<RtMidiOut> alsa = makeOutput(RtMidi::LINUX_ALSA)) {
                lister = std::move(alsa);
                api = RtMidi::LINUX_ALSA;
            }
        }
        if (!lister || (lister_ && api == api_))
            return;
        std::unique_ptr<RtMidiOut> sender = makeOutput(api);
        if (!sender)
            return;
        lister_ = std::move(lister);
        sender_ = std::move(sender);
        api_ = api;
    }

    std::unique_ptr<RtMidiOut> lister_;
    std::unique_ptr<RtMidiOut> sender_;
    RtMidi::Api api_ = RtMidi::UNSPECIFIED;
    bool alsaAsked_ = false;
};

constexpr std::uint8_t kNoteOff = 0x80;
constexpr std::uint8_t kNoteOn = 0x90;
constexpr std::uint8_t kControlChange = 0xB0;
constexpr std::uint8_t kPitchBend = 0xE0;
constexpr std::uint8_t kSustainPedal = 64;
constexpr std::uint8_t kAllNotesOff = 123;

}  // namespace

std::unique_ptr<OutputPorts> systemOutputPorts() {
    return std::make_unique<RtMidiOutputPorts>();
}

MidiOutput::MidiOutput(std::unique_ptr<OutputPorts> ports) : ports_(std::move(ports)) {
    names_ = ports_->list();
}

MidiOutput::~MidiOutput() {
    const std::lock_guard lock(mutex_);
    closeLocked();
}

bool MidiOutput::isOpen() const {
    const std::lock_guard lock(mutex_);
    return open_;
}

MidiOutput::Opened MidiOutput::open(const std::string& name) {
    const std::lock_guard lock(mutex_);
    closeLocked();
    chosen_ = name;
    if (std::find(names_.begin(), names_.end(), name) == names_.end())
        names_ = ports_->list();
    if (std::find(names_.begin(), names_.end(), name) == names_.end())
        return Opened::notThere;
    return reopenLocked() ? Opened::yes : Opened::failed;
}

void MidiOutput::close() {
    const std::lock_guard lock(mutex_);
    closeLocked();
    chosen_.clear();
}

void MidiOutput::closeLocked() {
    if (!open_)
        return;
    releaseAllLocked();
    ports_->close();
    open_ = false;
}

bool MidiOutput::reopenLocked() {
    if (open_ || chosen_.empty())
        return open_;
    open_ = ports_->open(chosen_);
    return open_;
}

MidiOutput::Change MidiOutput::poll() {
    // The look at the ports may take a while on a busy system: notes go on meanwhile.
    std::vector<std::string> now = ports_->list();
    const std::lock_guard lock(mutex_);
    Change change;
    change.listChanged = now != names_;
    names_ = std::move(now);
    const bool there = std::find(names_.begin(), names_.end(), chosen_) != names_.end();
    if (open_ && !there) {
        // Gone mid-note: nothing can reach it any more, and nothing is owed to it when it
        // comes back.
        ports_->close();
        open_ = false;
        sounding_ = {};
        channelsPlayed_ = 0;
        channelsBent_ = 0;
        change.lost = true;
    } else if (!open_ && there && !chosen_.empty()) {
        change.reopened = reopenLocked();
    }
    return change;
}

bool MidiOutput::send(std::span<const std::uint8_t> message) {
    const std::lock_guard lock(mutex_);
    return sendLocked(message);
}

bool MidiOutput::sendLocked(std::span<const std::uint8_t> message) {
    if (!open_ || message.empty() || !ports_->send(message))
        return false;
    const std::uint8_t status = message[0] & 0xF0;
    const std::size_t channel = message[0] & 0x0F;
    const auto bit = static_cast<std::uint16_t>(1u << channel);
    // A channel told only which tuning to use has played nothing that could go on sounding.
    if ((status == kNoteOn && message.size() >= 3 && message[2] > 0) ||
        (status == kControlChange && message.size() >= 3 && message[1] == kSustainPedal))
        channelsPlayed_ |= bit;
    if (status == kPitchBend)
        channelsBent_ |= bit;
    if ((status == kNoteOn || status == kNoteOff) && message.size() >= 3 && message[1] < 128) {
        std::uint8_t& count = sounding_[channel][message[1]];
        if (status == kNoteOn && message[2] > 0) {
            // A key struck again before its note off still needs only one.
            count = 1;
        } else {
            count = 0;
        }
    } else if (status == kControlChange && message.size() >= 3 && message[1] == kAllNotesOff) {
        sounding_[channel] = {};
    }
    return true;
}

void MidiOutput::releaseAll() {
    const std::lock_guard lock(mutex_);
    releaseAllLocked();
}

void MidiOutput::releaseAllLocked() {
    if (!open_)
        return;
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        if ((channelsPlayed_ & (1u << channel)) == 0)
            continue;
        for (std::uint8_t note = 0; note < 128; ++note) {
            if (sounding_[channel][note] != 0) {
                const std::uint8_t off[] = {static_cast<std::uint8_t>(kNoteOff | channel), note, 0};
                ports_->send(off);
            }
        }
        // An instrument that missed a note off, or holds notes by its pedal, lets them go too.
        const std::uint8_t pedalUp[] = {static_cast<std::uint8_t>(kControlChange | channel),
                                        kSustainPedal, 0};
        const std::uint8_t allOff[] = {static_cast<std::uint8_t>(kControlChange | channel),
                                       kAllNotesOff, 0};
        ports_->send(pedalUp);
        ports_->send(allOff);
    }
    for (std::uint8_t channel = 0; channel < 16; ++channel) {
        // The next note from elsewhere is not played bent.
        if ((channelsBent_ & (1u << channel)) != 0) {
            const std::uint8_t centre[] = {static_cast<std::uint8_t>(kPitchBend | channel), 0,
                                           0x40};
            ports_->send(centre);
        }
    }
    sounding_ = {};
    channelsPlayed_ = 0;
    channelsBent_ = 0;
}

}  // namespace midi
