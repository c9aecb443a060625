#include "audio/sdl_capture.h"

#include <future>
#include <memory>
#include <thread>

#include "audio/sdl_library.h"

namespace audio {
namespace {

// Runs work on a thread of its own and waits for it at most deadline: what it gives, or fallback
// when it takes longer (the thread is then left to end on its own, with its own copy of the state
// it needs).
template <typename Result, typename Work>
Result withDeadline(std::chrono::milliseconds deadline, Result fallback, Work work) {
    auto task = std::make_shared<std::packaged_task<Result()>>([work = std::move(work)] {
        const Result result = work();
        // What SDL keeps for the thread goes with it.
        if (sdlLibrary() != nullptr)
            sdl().TLSCleanup();
        return result;
    });
    std::future<Result> result = task->get_future();
    std::thread([task] { (*task)(); }).detach();
    if (result.wait_for(deadline) != std::future_status::ready)
        return fallback;
    return result.get();
}

}  // namespace

SdlCapture::SdlCapture(std::chrono::milliseconds deadline) : deadline_(deadline) {}

SdlCapture::~SdlCapture() {
    close();
    // SDL counts the starts of its audio: this one's ends here.
    if (started_)
        sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlCapture::inputs() {
    if (!started_)
        started_ = withDeadline(deadline_, false, [] { return startSdlAudio(); });
    if (!started_)
        return {};
    std::vector<std::string> names;
    const int count = sdl().GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        const char* name = sdl().GetAudioDeviceName(i, 1);
        if (name != nullptr)
            names.emplace_back(name);
    }
    return names;
}

bool SdlCapture::open(const std::string& input) {
    close();
    if (!started_)
        started_ = withDeadline(deadline_, false, [] { return startSdlAudio(); });
    if (!started_)
        return false;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    // Nothing is asked to change: SDL converts the device's own format into this one.
    const std::string name = input;
    device_ = withDeadline(deadline_, SDL_AudioDeviceID{0}, [name, want] {
        SDL_AudioSpec got{};
        return sdl().OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 1, &want, &got, 0);
    });
    if (device_ == 0)
        return false;
    rate_ = kRate;
    sdl().PauseAudioDevice(device_, 0);
    return true;
}

void SdlCapture::close() {
    if (device_ == 0)
        return;
    sdl().CloseAudioDevice(device_);
    device_ = 0;
}

std::size_t SdlCapture::read(std::vector<float>& samples) {
    if (device_ == 0)
        return 0;
    std::size_t appended = 0;
    float block[2048];
    for (;;) {
        const Uint32 bytes = sdl().DequeueAudio(device_, block, sizeof block);
        const std::size_t n = bytes / sizeof(float);
        samples.insert(samples.end(), block, block + n);
        appended += n;
        if (bytes < sizeof block)
            return appended;
    }
}

}  // namespace audio
