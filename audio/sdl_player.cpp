#include "audio/sdl_player.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <vector>

#include "audio/sdl_library.h"
#include "audio/wav_reader.h"

namespace audio {
namespace {

using Clock = std::chrono::steady_clock;

// Silence that follows the last sound before the device closes.
constexpr auto kSilenceBeforeClose = std::chrono::milliseconds(100);
// Slack on top of a sound's duration before a wait gives up on a stuck device.
constexpr auto kDeadlineSlack = std::chrono::seconds(3);
// How often a wait looks at the queue; it adds up to this much to the gap between sounds.
constexpr auto kPollInterval = std::chrono::milliseconds(1);

Clock::duration framesToDuration(std::uint64_t frames, int sampleRate) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / sampleRate));
}

}  // namespace

// What the player and its device thread share. The device thread alone starts SDL's audio and
// opens and closes devices; play queues sounds on an open device and watches them, which the
// device thread leaves alone while playing > 0.
struct SdlPlayer::Device {
    explicit Device(std::chrono::milliseconds idle) : idleClose(idle) {}

    const std::chrono::milliseconds idleClose;
    std::mutex mutex;
    std::condition_variable_any wake;

    bool audioStarted = false;
    std::uint32_t id = 0;  // SDL's device id, 0 for none
    int rate = 0;
    std::uint32_t bufferBytes = 0;
    std::uint8_t silence = 0x80;
    bool busy = false;      // the device thread is inside a call that may block
    bool givenUp = false;   // and play stopped waiting for it
    bool finished = false;  // the device thread has ended

    // play asks for a device of wantedRate; the device thread answers each request in turn.
    int wantedRate = 0;
    std::uint64_t requests = 0;
    std::uint64_t answered = 0;
    bool closeNow = false;  // the device stopped working

    int playing = 0;              // calls of play waiting for their sound
    Clock::time_point lastSound;  // when the last sound on the open device was heard
};

namespace {

using Lock = std::unique_lock<std::mutex>;

// Starts SDL's audio if need be and opens a device of sampleRate; the lock is released during
// the calls into SDL.
void openDevice(SdlPlayer::Device& d, Lock& lock, int sampleRate) {
    bool started = d.audioStarted;
    d.busy = true;
    lock.unlock();
    if (!started)
        started = startSdlAudio();
    SDL_AudioSpec want = deviceRequest(sampleRate);
    SDL_AudioSpec have{};
    // No changes allowed: the device plays the image's own format, SDL converts where needed.
    const SDL_AudioDeviceID id = started ? sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0) : 0;
    if (started && id == 0) {
        // Start afresh next time: a device may have appeared by then.
        sdl().QuitSubSystem(SDL_INIT_AUDIO);
        started = false;
    }
    lock.lock();
    d.busy = false;
    d.audioStarted = started;
    if (id != 0) {
        d.id = id;
        d.rate = sampleRate;
        d.bufferBytes = have.samples ? have.samples : want.samples;
        d.silence = have.silence;
        d.lastSound = Clock::now();
    }
}

// Closes the open device; with afterSound, first lets enough silence follow the last sound. The
// lock is released during the calls into SDL.
void closeDevice(SdlPlayer::Device& d, Lock& lock, bool afterSound) {
    const SDL_AudioDeviceID id = d.id;
    const int rate = d.rate;
    const std::uint8_t silenceByte = d.silence;
    const auto silenceSoFar = Clock::now() - d.lastSound;
    d.busy = true;
    lock.unlock();
    if (afterSound && silenceSoFar < kSilenceBeforeClose &&
        sdl().GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) {
        const auto missing = kSilenceBeforeClose - silenceSoFar;
        const auto frames =
            static_cast<std::size_t>(std::chrono::duration<double>(missing).count() * rate + 1);
        const std::vector<std::uint8_t> silence(frames, silenceByte);
        if (sdl().QueueAudio(id, silence.data(), static_cast<Uint32>(silence.size())) == 0) {
            // Once the queue is empty the device holds at most a buffer of that silence.
            const auto deadline = Clock::now() + missing + kDeadlineSlack;
            while (sdl().GetQueuedAudioSize(id) > 0 && Clock::now() < deadline)
                std::this_thread::sleep_for(kPollInterval);
        }
    }
    sdl().CloseAudioDevice(id);
    lock.lock();
    d.busy = false;
    d.id = 0;
    d.rate = 0;
}

// The device thread: answers play's requests for a device, closes a device that stopped
// working or has been idle for idleClose, and at the end closes the device and SDL's audio.
void runDevice(SdlPlayer::Device& d, const std::stop_token& stop) {
    Lock lock(d.mutex);
    while (!stop.stop_requested()) {
        if (d.closeNow && d.playing == 0) {
            d.closeNow = false;
            if (d.id != 0)
                closeDevice(d, lock, false);
            continue;
        }
        if (d.answered != d.requests) {
            const std::uint64_t request = d.requests;
            const int rate = d.wantedRate;
            if (d.id != 0 && d.rate != rate && d.playing == 0)
                closeDevice(d, lock, true);
            if (d.id == 0)
                openDevice(d, lock, rate);
            d.answered = request;
            d.givenUp = false;
            d.wake.notify_all();
            continue;
        }
        const auto pending = [&] {
            return d.answered != d.requests || (d.closeNow && d.playing == 0);
        };
        if (d.id != 0 && d.playing == 0) {
            const auto closeAt = d.lastSound + d.idleClose;
            if (Clock::now() >= closeAt) {
                closeDevice(d, lock, true);
                continue;
            }
            d.wake.wait_until(lock, stop, closeAt, [&] { return pending() || d.playing > 0; });
            continue;
        }
        d.wake.wait(lock, stop, [&] { return pending() || (d.id != 0 && d.playing == 0); });
    }
    if (d.id != 0)
        closeDevice(d, lock, true);
    if (d.audioStarted) {
        lock.unlock();
        sdl().QuitSubSystem(SDL_INIT_AUDIO);
        lock.lock();
        d.audioStarted = false;
    }
    // SDL keeps its error text per thread, and frees it by itself only for threads it started.
    if (sdlLibrary())
        sdl().TLSCleanup();
    d.finished = true;
    d.wake.notify_all();
}

}  // namespace

SdlPlayer::SdlPlayer(std::chrono::milliseconds idleClose, std::chrono::milliseconds deviceDeadline)
    : deviceDeadline_(deviceDeadline), device_(std::make_shared<Device>(idleClose)) {}

SdlPlayer::~SdlPlayer() {
    if (!deviceThread_.joinable())
        return;
    deviceThread_.request_stop();
    Lock lock(device_->mutex);
    // A thread already known to be stuck is not waited for again.
    const bool stuck = device_->busy && device_->givenUp;
    const bool finished =
        !stuck && device_->wake.wait_for(lock, deviceDeadline_ + kSilenceBeforeClose,
                                         [&] { return device_->finished; });
    lock.unlock();
    if (finished)
        deviceThread_.join();
    else
        deviceThread_.detach();  // stuck inside SDL; it holds its own share of the state
}

void SdlPlayer::waitUntil(Clock::time_point when) {
    while (Clock::now() < when && !stopRequested_) {
        if (waitHook_)
            waitHook_();
        std::this_thread::sleep_for(kPollInterval);
    }
}

namespace {

// One image as a sequence of one.
class OneImage final : public SoundSequence {
  public:
    explicit OneImage(std::span<const std::uint8_t> image) : image_(image) {}
    std::vector<std::uint8_t> next() override {
        if (given_)
            return {};
        given_ = true;
        return {image_.begin(), image_.end()};
    }

  private:
    std::span<const std::uint8_t> image_;
    bool given_ = false;
};

// How much of the queued sound must be left before the next image of a sequence is waited for
// if it is not ready by itself: enough for it to be queued in time, even on a busy machine.
constexpr auto kAskAheadOf = std::chrono::milliseconds(300);

}  // namespace

bool SdlPlayer::acquireDevice(int sampleRate, std::uint32_t& device, std::uint32_t& bufferBytes) {
    Device& d = *device_;
    Lock lock(d.mutex);
    // A device thread still stuck in a call that an earlier sound gave up on: no sound now.
    if (d.busy && d.givenUp) {
        noDevice_ = true;
        return false;
    }
    if (d.busy || d.id == 0 || d.rate != sampleRate) {
        if (!deviceThread_.joinable()) {
            deviceThread_ = std::jthread(
                [shared = device_](const std::stop_token& stop) { runDevice(*shared, stop); });
        }
        d.wantedRate = sampleRate;
        const std::uint64_t request = ++d.requests;
        d.wake.notify_all();
        const auto deadline = Clock::now() + deviceDeadline_;
        while (d.answered < request) {
            if (Clock::now() >= deadline) {
                d.givenUp = true;
                noDevice_ = true;
                return false;
            }
            lock.unlock();
            if (waitHook_)
                waitHook_();
            std::this_thread::sleep_for(kPollInterval);
            lock.lock();
            // Stopped while the device opens: no sound.
            if (stopRequested_)
                return false;
        }
        noDevice_ = d.id == 0;
        if (d.busy || d.id == 0 || d.rate != sampleRate)
            return false;
    }
    device = d.id;
    bufferBytes = d.bufferBytes;
    // The device thread leaves a device alone while a sound plays on it.
    ++d.playing;
    d.wake.notify_all();
    return true;
}

void SdlPlayer::releaseDevice(std::uint32_t device, bool stillWorks) {
    Device& d = *device_;
    const Lock lock(d.mutex);
    --d.playing;
    d.lastSound = Clock::now();
    if (!stillWorks && d.id == device)
        d.closeNow = true;
    d.wake.notify_all();
}

void SdlPlayer::play(std::span<const std::uint8_t> wavImage) {
    OneImage sequence(wavImage);
    playSequence(sequence);
}

std::optional<std::int64_t> SdlPlayer::playedSamples() const {
    if (soundDevice_ == 0)
        return std::nullopt;
    const std::uint64_t left = std::uint64_t{sdl().GetQueuedAudioSize(soundDevice_)};
    const std::uint64_t taken = soundQueuedTotal_ - std::min(left, soundQueuedTotal_);
    const std::int64_t played = static_cast<std::int64_t>(taken) - std::int64_t{soundBufferBytes_} -
                                static_cast<std::int64_t>(soundStart_);
    return std::clamp<std::int64_t>(played, 0, static_cast<std::int64_t>(soundLength_));
}

void SdlPlayer::stop() {
    stopRequested_ = true;
}

void SdlPlayer::playSequence(SoundSequence& sequence) {
    stopRequested_ = false;
    noDevice_ = false;
    std::size_t index = 0;
    std::vector<std::uint8_t> image = sequence.next();
    // One pass per device: images of one rate are queued back to back on it; an image of another
    // rate waits until the ones before it have been heard and opens a device of its own.
    while (!image.empty() && !stopRequested_) {
        audio::WavPcm8Mono pcm;
        if (!audio::readWavPcm8Mono(image, pcm) || pcm.samples.empty()) {
            // Nothing to hear: it begins and ends at once.
            sequence.began(index++);
            image = sequence.next();
            continue;
        }
        const int rate = pcm.sampleRate;
        std::uint32_t device = 0;
        std::uint32_t bufferBytes = 0;
        if (!acquireDevice(rate, device, bufferBytes)) {
            // No device: the rest of the sequence is not heard either.
            while (!image.empty() && !stopRequested_) {
                sequence.began(index++);
                image = sequence.next();
            }
            return;
        }

        // Where each queued sound starts and ends in all the bytes queued on this pass.
        std::vector<std::uint64_t> starts;
        std::vector<std::uint64_t> lengths;
        std::uint64_t queuedTotal = 0;
        std::size_t begun = 0;              // sounds of this pass told to have begun
        std::vector<std::uint8_t> waiting;  // an image of another rate, for the next pass
        bool working = true;
        const auto queue = [&](std::span<const std::uint8_t> samples) {
            if (sdl().QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size())) != 0)
                return false;
            starts.push_back(queuedTotal);
            lengths.push_back(samples.size());
            queuedTotal += samples.size();
            soundQueuedTotal_ = queuedTotal;
            return true;
        };
        working = queue(pcm.samples);
        // A new device starts paused: it then begins with the sound, not with a buffer of silence.
        if (working) {
            sdl().PauseAudioDevice(device, 0);
            soundDevice_ = device;
            soundBufferBytes_ = bufferBytes;
            soundStart_ = 0;
            soundLength_ = lengths.front();
        }
        const std::size_t firstIndex = index;
        image.clear();
        bool more = true;  // the sequence may have more images of this rate
        auto deadline =
            Clock::now() + framesToDuration(queuedTotal + bufferBytes, rate) + kDeadlineSlack;
        Uint32 queuedBefore = 0;
        while (working && !stopRequested_) {
            if (sdl().GetAudioDeviceStatus(device) != SDL_AUDIO_PLAYING) {
                working = false;
                break;
            }
            const Uint32 queued = sdl().GetQueuedAudioSize(device);
            const std::uint64_t taken = queuedTotal - queued;
            // A sound has begun once its first byte has left the queue for the device's buffer.
            while (begun < starts.size() && taken > starts[begun]) {
                soundStart_ = starts[begun];
                soundLength_ = lengths[begun];
                sequence.began(firstIndex + begun);
                ++begun;
            }
            if (more && (sequence.nextReady() || framesToDuration(queued, rate) < kAskAheadOf)) {
                std::vector<std::uint8_t> next = sequence.next();
                audio::WavPcm8Mono nextPcm;
                if (next.empty()) {
                    more = false;
                } else if (!audio::readWavPcm8Mono(next, nextPcm) || nextPcm.sampleRate != rate ||
                           nextPcm.samples.empty()) {
                    waiting = std::move(next);
                    more = false;
                } else if (!queue(nextPcm.samples)) {
                    working = false;
                    break;
                } else {
                    deadline += framesToDuration(nextPcm.samples.size(), rate);
                }
                continue;
            }
            if (queued == 0 && !more) {
                // The device has just taken the last bytes, at the start of its buffer; the rest
                // of that buffer is silence, so the sound ends when those bytes have played.
                const Uint32 lastTaken =
                    queuedBefore == 0 ? 0 : (queuedBefore - 1) % bufferBytes + 1;
                waitUntil(Clock::now() + framesToDuration(lastTaken, rate));
                break;
            }
            queuedBefore = queued;
            if (Clock::now() >= deadline) {
                working = false;
                break;
            }
            if (waitHook_)
                waitHook_();
            std::this_thread::sleep_for(kPollInterval);
        }
        if (stopRequested_) {
            // What is still queued is dropped; the device plays out at most the buffer it holds.
            sdl().ClearQueuedAudio(device);
        }
        // Sounds queued but never reached still count as begun, in order, for what follows them.
        while (!stopRequested_ && begun < starts.size()) {
            sequence.began(firstIndex + begun);
            ++begun;
        }
        index = firstIndex + starts.size();
        soundDevice_ = 0;
        releaseDevice(device, working);
        if (!working)
            return;
        image = std::move(waiting);
    }
}

}  // namespace audio
