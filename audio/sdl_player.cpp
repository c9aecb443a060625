#include "audio/sdl_player.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <utility>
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

namespace {

// One image as a sequence of one.
class OneImage final : public SoundSequence {
  public:
    explicit OneImage(std::vector<std::uint8_t> image) : image_(std::move(image)) {}
    std::vector<std::uint8_t> next() override { return std::exchange(image_, {}); }

  private:
    std::vector<std::uint8_t> image_;
};

// A sequence that the caller keeps, as the player's own for one call.
class Borrowed final : public SoundSequence {
  public:
    explicit Borrowed(SoundSequence& sequence) : sequence_(sequence) {}
    std::vector<std::uint8_t> next() override { return sequence_.next(); }
    bool nextReady() const override { return sequence_.nextReady(); }
    void began(std::size_t index) override { sequence_.began(index); }

  private:
    SoundSequence& sequence_;
};

// How much of the queued sound must be left before the next image of a sequence is waited for
// if it is not ready by itself: enough for it to be queued in time, even on a busy machine.
constexpr auto kAskAheadOf = std::chrono::milliseconds(300);

}  // namespace

void SdlPlayer::startDeviceThread() {
    if (!deviceThread_.joinable()) {
        deviceThread_ = std::jthread(
            [shared = device_](const std::stop_token& stop) { runDevice(*shared, stop); });
    }
}

void SdlPlayer::prepare(std::int32_t sampleRate) {
    if (sampleRate <= 0)
        return;
    Device& d = *device_;
    const Lock lock(d.mutex);
    if (d.busy && d.givenUp)
        return;
    if (!d.busy && d.id != 0 && d.rate == sampleRate) {
        // Kept open: the idle time counts from now.
        d.lastSound = std::max(d.lastSound, Clock::now());
        return;
    }
    startDeviceThread();
    d.wantedRate = sampleRate;
    ++d.requests;
    d.wake.notify_all();
}

void SdlPlayer::play(std::span<const std::uint8_t> wavImage) {
    start({wavImage.begin(), wavImage.end()}, {});
    while (service()) {
        if (waitHook_)
            waitHook_();
        std::this_thread::sleep_for(kPollInterval);
    }
}

void SdlPlayer::playSequence(SoundSequence& sequence) {
    startSequence(std::make_unique<Borrowed>(sequence), {});
    while (service()) {
        if (waitHook_)
            waitHook_();
        std::this_thread::sleep_for(kPollInterval);
    }
}

void SdlPlayer::start(std::vector<std::uint8_t> wavImage, Ended ended) {
    startSequence(std::make_unique<OneImage>(std::move(wavImage)), std::move(ended));
}

void SdlPlayer::startSequence(std::unique_ptr<SoundSequence> sequence, Ended ended) {
    if (busy()) {
        stop();
        while (service()) {
        }
    }
    stopRequested_ = false;
    noDevice_ = false;
    owned_ = std::move(sequence);
    sequence_ = owned_.get();
    ended_ = std::move(ended);
    index_ = 0;
    phase_ = Phase::acquiring;
    next_ = sequence_->next();
    beginPass();
}

std::optional<std::int64_t> SdlPlayer::playedSamples() const {
    if (soundDevice_ == 0)
        return std::nullopt;
    const std::uint64_t left = std::uint64_t{sdl().GetQueuedAudioSize(soundDevice_)};
    const std::uint64_t taken = queuedTotal_ - std::min(left, queuedTotal_);
    const std::int64_t played = static_cast<std::int64_t>(taken) - std::int64_t{bufferBytes_} -
                                static_cast<std::int64_t>(soundStart_);
    return std::clamp<std::int64_t>(played, 0, static_cast<std::int64_t>(soundLength_));
}

std::optional<std::int64_t> SdlPlayer::deviceClockSamples() const {
    if (soundDevice_ == 0)
        return std::nullopt;
    const std::uint64_t left = std::uint64_t{sdl().GetQueuedAudioSize(soundDevice_)};
    return static_cast<std::int64_t>(queuedTotal_ - std::min(left, queuedTotal_));
}

bool SdlPlayer::deviceOpen() const {
    const Lock lock(device_->mutex);
    return device_->id != 0;
}

void SdlPlayer::stop() {
    stopRequested_ = true;
}

bool SdlPlayer::queue(std::span<const std::uint8_t> samples) {
    if (sdl().QueueAudio(passDevice_, samples.data(), static_cast<Uint32>(samples.size())) != 0)
        return false;
    starts_.push_back(queuedTotal_);
    lengths_.push_back(samples.size());
    queuedTotal_ += samples.size();
    return true;
}

void SdlPlayer::beginPass() {
    // One pass per device: images of one rate are queued back to back on it; an image of another
    // rate waits until the ones before it have been heard and opens a device of its own.
    while (!next_.empty() && !stopRequested_) {
        audio::WavPcm8Mono pcm;
        if (!audio::readWavPcm8Mono(next_, pcm) || pcm.samples.empty()) {
            // Nothing to hear: it begins and ends at once.
            sequence_->began(index_++);
            next_ = sequence_->next();
            continue;
        }
        passRate_ = pcm.sampleRate;
        firstImage_ = std::move(next_);
        next_.clear();
        Device& d = *device_;
        Lock lock(d.mutex);
        // A device thread still stuck in a call that an earlier sound gave up on: no sound now.
        if (d.busy && d.givenUp) {
            noDevice_ = true;
            lock.unlock();
            skipTheRest();
            return;
        }
        phase_ = Phase::acquiring;
        if (d.busy || d.id == 0 || d.rate != passRate_) {
            startDeviceThread();
            d.wantedRate = passRate_;
            request_ = ++d.requests;
            d.wake.notify_all();
            acquireDeadline_ = Clock::now() + deviceDeadline_;
            return;
        }
        request_ = d.answered;
        lock.unlock();
        serviceAcquiring();
        return;
    }
    finish();
}

void SdlPlayer::serviceAcquiring() {
    Device& d = *device_;
    Lock lock(d.mutex);
    if (d.answered < request_) {
        if (Clock::now() >= acquireDeadline_) {
            d.givenUp = true;
            noDevice_ = true;
            lock.unlock();
            skipTheRest();
        } else if (stopRequested_) {
            // Stopped while the device opens: no sound.
            lock.unlock();
            finish();
        }
        return;
    }
    noDevice_ = d.id == 0;
    if (d.busy || d.id == 0 || d.rate != passRate_) {
        lock.unlock();
        skipTheRest();
        return;
    }
    passDevice_ = d.id;
    bufferBytes_ = d.bufferBytes;
    // The device thread leaves a device alone while a sound plays on it.
    ++d.playing;
    d.wake.notify_all();
    lock.unlock();

    starts_.clear();
    lengths_.clear();
    queuedTotal_ = 0;
    begun_ = 0;
    waiting_.clear();
    more_ = true;
    queuedBefore_ = 0;
    firstIndex_ = index_;
    phase_ = Phase::playing;
    const std::vector<std::uint8_t> image = std::move(firstImage_);
    firstImage_.clear();
    audio::WavPcm8Mono pcm;
    if (!audio::readWavPcm8Mono(image, pcm) || !queue(pcm.samples)) {
        endPass(false);
        return;
    }
    // A new device starts paused: it then begins with the sound, not with a buffer of silence.
    sdl().PauseAudioDevice(passDevice_, 0);
    soundDevice_ = passDevice_;
    soundStart_ = 0;
    soundLength_ = lengths_.front();
    deadline_ =
        Clock::now() + framesToDuration(queuedTotal_ + bufferBytes_, passRate_) + kDeadlineSlack;
    servicePlaying();
}

void SdlPlayer::servicePlaying() {
    while (!stopRequested_) {
        if (sdl().GetAudioDeviceStatus(passDevice_) != SDL_AUDIO_PLAYING) {
            endPass(false);
            return;
        }
        const Uint32 queued = sdl().GetQueuedAudioSize(passDevice_);
        const std::uint64_t taken = queuedTotal_ - queued;
        // A sound has begun once its first byte has left the queue for the device's buffer.
        while (begun_ < starts_.size() && taken > starts_[begun_]) {
            soundStart_ = starts_[begun_];
            soundLength_ = lengths_[begun_];
            sequence_->began(firstIndex_ + begun_);
            ++begun_;
        }
        if (more_ &&
            (sequence_->nextReady() || framesToDuration(queued, passRate_) < kAskAheadOf)) {
            std::vector<std::uint8_t> next = sequence_->next();
            audio::WavPcm8Mono nextPcm;
            if (next.empty()) {
                more_ = false;
            } else if (!audio::readWavPcm8Mono(next, nextPcm) || nextPcm.sampleRate != passRate_ ||
                       nextPcm.samples.empty()) {
                waiting_ = std::move(next);
                more_ = false;
            } else if (!queue(nextPcm.samples)) {
                endPass(false);
                return;
            } else {
                deadline_ += framesToDuration(nextPcm.samples.size(), passRate_);
            }
            continue;
        }
        if (queued == 0 && !more_) {
            // The device has just taken the last bytes, at the start of its buffer; the rest
            // of that buffer is silence, so the sound ends when those bytes have played.
            const Uint32 lastTaken =
                queuedBefore_ == 0 ? 0 : (queuedBefore_ - 1) % bufferBytes_ + 1;
            lastBufferEnds_ = Clock::now() + framesToDuration(lastTaken, passRate_);
            phase_ = Phase::lastBuffer;
            return;
        }
        queuedBefore_ = queued;
        if (Clock::now() >= deadline_)
            endPass(false);
        return;
    }
    endPass(true);
}

void SdlPlayer::endPass(bool working) {
    if (stopRequested_) {
        // What is still queued is dropped; the device plays out at most the buffer it holds.
        sdl().ClearQueuedAudio(passDevice_);
    }
    // Sounds queued but never reached still count as begun, in order, for what follows them.
    while (!stopRequested_ && begun_ < starts_.size()) {
        sequence_->began(firstIndex_ + begun_);
        ++begun_;
    }
    index_ = firstIndex_ + starts_.size();
    soundDevice_ = 0;
    {
        Device& d = *device_;
        const Lock lock(d.mutex);
        --d.playing;
        d.lastSound = Clock::now();
        if (!working && d.id == passDevice_)
            d.closeNow = true;
        d.wake.notify_all();
    }
    if (!working || stopRequested_) {
        finish();
        return;
    }
    next_ = std::move(waiting_);
    waiting_.clear();
    beginPass();
}

void SdlPlayer::skipTheRest() {
    // No device: the rest of the sequence is not heard either.
    if (!stopRequested_)
        sequence_->began(index_++);
    while (!stopRequested_) {
        if (sequence_->next().empty())
            break;
        sequence_->began(index_++);
    }
    finish();
}

void SdlPlayer::finish() {
    phase_ = Phase::idle;
    soundDevice_ = 0;
    next_.clear();
    firstImage_.clear();
    Ended ended = std::move(ended_);
    ended_ = {};
    // The sequence goes before the end is told: whatever it holds (a chord being computed ahead)
    // is done with.
    owned_.reset();
    sequence_ = nullptr;
    if (ended)
        ended();
}

bool SdlPlayer::service() {
    switch (phase_) {
        case Phase::idle:
            break;
        case Phase::acquiring:
            serviceAcquiring();
            break;
        case Phase::playing:
            servicePlaying();
            break;
        case Phase::lastBuffer:
            if (stopRequested_ || Clock::now() >= lastBufferEnds_)
                endPass(true);
            break;
    }
    return busy();
}

}  // namespace audio
