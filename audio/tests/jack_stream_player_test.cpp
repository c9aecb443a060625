// The JACK output through a server of the test's own on the dummy back end: what a client of the
// test captures from the player's port against the bytes the source made, the latency of a note on
// the server's clock, another server rate, and no server at all.
#include "audio/jack_stream_player.h"

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <thread>
#include <vector>

#include "audio/dummy_jack.h"

namespace {

using namespace std::chrono_literals;
using audio::testing::DummyJack;
using audio::testing::jackdInstalled;

constexpr std::size_t kKeep = 1 << 17;

// A source of a sine of 441 Hz (level 40) from sample `onset` on, silence (127) before, that keeps
// every byte it made.
class KeptSine final : public audio::SampleSource {
  public:
    KeptSine(int rate, std::int64_t onset) : rate_(rate), onset_(onset) { made.reserve(kKeep); }
    void fill(std::span<std::uint8_t> samples) override {
        for (std::uint8_t& s : samples) {
            const double t = static_cast<double>(n_ - onset_) / rate_;
            s = n_ < onset_ ? 127
                            : static_cast<std::uint8_t>(
                                  127 + std::lround(40 * std::sin(2 * std::numbers::pi * 441 * t)));
            if (made.size() < kKeep)
                made.push_back(s);
            ++n_;
        }
    }
    std::vector<std::uint8_t> made;

  private:
    int rate_;
    std::int64_t onset_;
    std::int64_t n_ = 0;
};

// The test's own client: an input port connected to the player's, every sample it gets kept.
class Capture {
  public:
    Capture() {
        captured_.resize(kKeep);
        client_ = jack_client_open("capture", JackNoStartServer, nullptr);
        if (client_ == nullptr)
            return;
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        jack_set_process_callback(client_, &Capture::onProcess, this);
        jack_activate(client_);
    }
    ~Capture() {
        if (client_ != nullptr) {
            jack_deactivate(client_);
            jack_client_close(client_);
        }
    }
    bool connectFrom(const std::string& port) {
        return client_ != nullptr &&
               jack_connect(client_, port.c_str(), jack_port_name(port_)) == 0;
    }
    // The samples captured once count have come (or a few seconds have gone).
    std::vector<float> waitFor(std::size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (count_.load() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        return {captured_.begin(), captured_.begin() + static_cast<long>(count_.load())};
    }

  private:
    static int onProcess(jack_nframes_t frames, void* arg) {
        auto& self = *static_cast<Capture*>(arg);
        const auto* in = static_cast<const float*>(jack_port_get_buffer(self.port_, frames));
        std::size_t at = self.count_.load(std::memory_order_relaxed);
        for (jack_nframes_t i = 0; i < frames && at < kKeep; ++i)
            self.captured_[at++] = in[i];
        self.count_.store(at, std::memory_order_release);
        return 0;
    }
    jack_client_t* client_ = nullptr;
    jack_port_t* port_ = nullptr;
    std::vector<float> captured_;
    std::atomic<std::size_t> count_{0};
};

template <typename T, typename Pred>
std::ptrdiff_t firstWhere(const std::vector<T>& v, Pred pred) {
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (pred(v[i]))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

TEST(JackStreamPlayerTest, TheServerGetsTheSourcesSamplesAsTheyAre) {
    if (!jackdInstalled())
        GTEST_SKIP() << "jackd is not installed (Debian's jackd2)";
    DummyJack jack("jack-output-test", 44100, 128);
    ASSERT_TRUE(jack.started());
    ASSERT_TRUE(audio::JackStreamPlayer::serverRunning());
    Capture capture;
    KeptSine sine(44100, 2000);
    audio::JackStreamPlayer player("jack-output-test");
    ASSERT_TRUE(player.start(44100, sine));
    ASSERT_TRUE(player.running());
    EXPECT_EQ(player.serverRate(), 44100);
    EXPECT_EQ(player.serverPeriod(), 128);
    ASSERT_TRUE(capture.connectFrom(player.portName()));
    const std::vector<float> got = capture.waitFor(12000);
    player.stop();
    ASSERT_GE(got.size(), 12000u);

    // From the sine's first sample on, every captured sample is (byte - 127) / 128 of the byte the
    // source made, exactly; before it, silence is JACK's zero.
    const std::ptrdiff_t sent = firstWhere(sine.made, [](std::uint8_t b) { return b != 127; });
    const std::ptrdiff_t heard = firstWhere(got, [](float f) { return f != 0.0f; });
    ASSERT_EQ(sent, 2001);  // sin(0) is 0: the first byte away from silence is the next one
    ASSERT_GT(heard, 0);
    std::size_t compared = 0;
    for (std::ptrdiff_t i = 0; heard + i < static_cast<std::ptrdiff_t>(got.size()) &&
                               sent + i < static_cast<std::ptrdiff_t>(sine.made.size());
         ++i, ++compared) {
        const float expected =
            (static_cast<float>(sine.made[static_cast<std::size_t>(sent + i)]) - 127) / 128;
        ASSERT_EQ(got[static_cast<std::size_t>(heard + i)], expected) << "sample " << i;
    }
    EXPECT_GT(compared, 8000u);
}

// A note posted at some frame of the server's clock leaves the port at the next cycle: within one
// cycle of the request, and at most two, with the playback ports' latency on top.
TEST(JackStreamPlayerTest, ANoteLeavesThePortWithinACycleOnTheServersClock) {
    if (!jackdInstalled())
        GTEST_SKIP() << "jackd is not installed (Debian's jackd2)";
    DummyJack jack("jack-latency-test", 44100, 256);
    ASSERT_TRUE(jack.started());
    // Sound from a position the test sets while the player runs.
    class Switch final : public audio::SampleSource {
      public:
        void fill(std::span<std::uint8_t> samples) override {
            const bool on = on_.load(std::memory_order_acquire);
            if (on && firstOn_.load(std::memory_order_relaxed) < 0)
                firstOn_.store(n_, std::memory_order_relaxed);
            for (std::uint8_t& s : samples)
                s = on ? 200 : 127;
            n_ += static_cast<std::int64_t>(samples.size());
        }
        std::atomic<bool> on_{false};
        std::atomic<std::int64_t> firstOn_{-1};

      private:
        std::int64_t n_ = 0;
    } source;
    audio::JackStreamPlayer player("jack-latency-test");
    ASSERT_TRUE(player.start(44100, source));
    std::this_thread::sleep_for(50ms);
    const std::int64_t asked = player.frameTime();
    source.on_.store(true, std::memory_order_release);
    for (int i = 0; i < 400 && source.firstOn_.load() < 0; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_GE(source.firstOn_.load(), 0);
    const std::int64_t left = player.frameOfSample(source.firstOn_.load());
    const std::int64_t waited = left - asked;
    EXPECT_GE(waited, -256);  // a cycle that began just before the request, running late
    EXPECT_LE(waited, 2 * 256);
    // The dummy back end's playback ports lie one cycle behind.
    EXPECT_EQ(player.latency(), std::chrono::milliseconds(std::llround(
                                    1000.0 * (256 + player.playbackLatencyFrames()) / 44100)));
}

// At 48000 Hz on the server, a source of 11025 Hz is heard at its own pitch and level.
TEST(JackStreamPlayerTest, AnotherServerRateKeepsThePitch) {
    if (!jackdInstalled())
        GTEST_SKIP() << "jackd is not installed (Debian's jackd2)";
    DummyJack jack("jack-rate-test", 48000, 256);
    ASSERT_TRUE(jack.started());
    Capture capture;
    KeptSine sine(11025, 0);
    audio::JackStreamPlayer player("jack-rate-test");
    ASSERT_TRUE(player.start(11025, sine));
    ASSERT_TRUE(capture.connectFrom(player.portName()));
    const std::vector<float> got = capture.waitFor(48000);
    player.stop();
    ASSERT_GE(got.size(), 48000u);
    // Zero crossings upwards over the last 40000 samples.
    int crossings = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    float peak = 0;
    for (std::size_t i = got.size() - 40000; i < got.size(); ++i) {
        peak = std::max(peak, got[i]);
        if (got[i - 1] < 0 && got[i] >= 0) {
            if (first == 0)
                first = i;
            else
                ++crossings;
            last = i;
        }
    }
    ASSERT_GT(crossings, 100);
    EXPECT_NEAR(crossings * 48000.0 / static_cast<double>(last - first), 441, 0.5);
    EXPECT_NEAR(peak, 40.0 / 128, 1.5 / 128);
}

// A cycle the source makes late is counted by the server, on its own clock: what the underrun
// benchmark counts.
TEST(JackStreamPlayerTest, ALateCycleIsCountedAsAnXrun) {
    if (!jackdInstalled())
        GTEST_SKIP() << "jackd is not installed (Debian's jackd2)";
    DummyJack jack("jack-xrun-test", 44100, 128);
    ASSERT_TRUE(jack.started());
    class Late final : public audio::SampleSource {
      public:
        void fill(std::span<std::uint8_t> samples) override {
            std::fill(samples.begin(), samples.end(), std::uint8_t{127});
            if (late.exchange(false))
                std::this_thread::sleep_for(6ms);  // two cycles of 2.9 ms
        }
        std::atomic<bool> late{false};
    } source;
    audio::JackStreamPlayer player("jack-xrun-test");
    ASSERT_TRUE(player.start(44100, source));
    // The server may count a late cycle or two as a client joins: from a settled start on.
    std::this_thread::sleep_for(200ms);
    const std::int64_t before = player.xruns();
    source.late = true;
    for (int i = 0; i < 200 && player.xruns() == before; ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_GT(player.xruns(), before);
}

TEST(JackStreamPlayerTest, NoServerMeansNoStartAndNoWait) {
    setenv("JACK_DEFAULT_SERVER", "hs-jack-output-test-nobody", 1);
    EXPECT_FALSE(audio::JackStreamPlayer::serverRunning());
    KeptSine sine(11025, 0);
    audio::JackStreamPlayer player("nobody");
    EXPECT_FALSE(player.start(11025, sine));
    EXPECT_FALSE(player.running());
    EXPECT_EQ(player.latency(), std::chrono::milliseconds(0));
    player.stop();
}

}  // namespace
