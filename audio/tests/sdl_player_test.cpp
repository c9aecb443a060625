// Plays through the real SDL2 player with SDL's disk driver, which writes what reaches the
// "device" to a file at the pace of real playback, one device buffer at a time. The driver opens
// (and truncates) the file named by SDL_DISKAUDIOFILE when a device opens, and the file is
// complete once the device has closed; a test that names a new file before a sound therefore
// sees whether that sound opened a new device.
#include "audio/sdl_player.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/wav_image.h"

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;
using std::chrono::milliseconds;
constexpr std::uint8_t kSdlSilence = 0x80;

// A stretch of the capture that is not SDL's silence, and the silence in front of it.
struct Heard {
    std::size_t start = 0;
    Bytes bytes;
    std::size_t silenceBefore = 0;
};

class SdlPlayerTest : public testing::Test {
  protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        useCapture("a");
    }
    void TearDown() override {
        for (const std::string& name : names_)
            std::filesystem::remove(path(name));
    }

    // Names the file that the next device to open writes to.
    void useCapture(const std::string& name) {
        names_.push_back(name);
        std::filesystem::remove(path(name));
        ::setenv("SDL_DISKAUDIOFILE", path(name).c_str(), 1);
    }

    static std::filesystem::path path(const std::string& name) {
        return std::filesystem::temp_directory_path() /
               ("sdl_player_test_" + std::to_string(::getpid()) + "_" + name + ".raw");
    }

    static Bytes captured(const std::string& name) {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The stretches of sound in a capture, in order. The test sounds never hold SDL's silence.
    static std::vector<Heard> heard(const Bytes& capture) {
        std::vector<Heard> result;
        std::size_t i = 0;
        while (i < capture.size()) {
            const std::size_t silenceStart = i;
            while (i < capture.size() && capture[i] == kSdlSilence)
                ++i;
            if (i == capture.size())
                break;
            Heard h;
            h.start = i;
            h.silenceBefore = i - silenceStart;
            while (i < capture.size() && capture[i] != kSdlSilence)
                h.bytes.push_back(capture[i++]);
            result.push_back(std::move(h));
        }
        return result;
    }

    // A recognisable sound, different for each seed, that never holds SDL's silence byte.
    static audio::WavImage makeImage(std::int32_t rate, std::int32_t durationMs, int seed = 0) {
        const std::int32_t n = audio::wavSampleCount(durationMs, rate);
        audio::WavImage image(rate, n);
        for (std::int32_t i = 0; i < n; ++i)
            image.appendSample((i * (7 + seed)) % 100 - 110 + (i % 2));
        return image;
    }

    static Bytes samplesOf(const audio::WavImage& image) {
        return {image.bytes().begin() + audio::kWavHeaderBytes, image.bytes().end()};
    }

    static double ms(std::size_t bytes, int rate) { return 1000.0 * bytes / rate; }

    std::vector<std::string> names_;
};

TEST_F(SdlPlayerTest, DeviceReceivesExactlyTheSampleBytesAndPlayLastsTheSound) {
    // At 8000 Hz a device buffer (128 frames) is a whole 16 ms, so the disk driver, which sleeps
    // whole milliseconds per buffer, keeps real time.
    constexpr std::int32_t kRate = 8000;
    constexpr std::int32_t kDurationMs = 400;
    audio::WavImage image = makeImage(kRate, kDurationMs);
    const Bytes expected = samplesOf(image);
    ASSERT_EQ(expected.size(), 3200u);
    {
        audio::SdlPlayer player;
        const auto started = Clock::now();
        std::move(image).play(player);
        const auto elapsed = Clock::now() - started;
        EXPECT_GE(elapsed, milliseconds(kDurationMs));
        EXPECT_LT(elapsed, milliseconds(kDurationMs + 2000));
        EXPECT_TRUE(image.bytes().empty()) << "the image is released after playback";
    }

    const Bytes device = captured("a");
    const std::vector<Heard> sounds = heard(device);
    ASSERT_EQ(sounds.size(), 1u) << "the sound did not reach the device whole";
    EXPECT_EQ(sounds[0].bytes, expected);
    // A new device starts paused and is unpaused once the sound is queued; SDL's thread may still
    // have played a buffer or two of its silence before that, never part of one.
    EXPECT_EQ(sounds[0].start % 128, 0u) << "the sound begins on a buffer";
    EXPECT_LE(sounds[0].start, 2u * 128) << "a new device begins with the sound";
    // The device closed right after the sound: first it played at least 100 ms of silence, so
    // that a sound server loses none of the sound at the close.
    const std::size_t silenceAfter = device.size() - sounds[0].start - expected.size();
    EXPECT_GE(ms(silenceAfter, kRate), 100.0);
    EXPECT_LT(ms(silenceAfter, kRate), 300.0);
    EXPECT_EQ(device.size() % 128, 0u) << "the driver writes whole buffers";
}

TEST_F(SdlPlayerTest, SoundsOfOneRateFollowEachOtherOnOneDeviceWithoutAGap) {
    // Sample counts that end in every part of a 256-frame buffer, and a little computing time
    // between the sounds, as a chorale has.
    constexpr std::int32_t kRate = 11025;
    const std::int32_t durationsMs[] = {1000, 1100, 300, 250};
    std::vector<Bytes> expected;
    {
        audio::SdlPlayer player;
        for (std::size_t i = 0; i < std::size(durationsMs); ++i) {
            audio::WavImage image = makeImage(kRate, durationsMs[i], static_cast<int>(i));
            expected.push_back(samplesOf(image));
            const auto started = Clock::now();
            std::move(image).play(player);
            EXPECT_GE(Clock::now() - started, milliseconds(durationsMs[i] * 95 / 100))
                << "sound " << i << " returned before it could have been heard";
            std::this_thread::sleep_for(milliseconds(5));
        }
    }

    // One device heard them all: a second device would have begun the file anew.
    const std::vector<Heard> sounds = heard(captured("a"));
    ASSERT_EQ(sounds.size(), expected.size());
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        EXPECT_EQ(sounds[i].bytes, expected[i]) << "sound " << i;
        if (i == 0)
            continue;
        const double gapMs = ms(sounds[i].silenceBefore, kRate);
        std::printf("gap before sound %zu: %.1f ms\n", i, gapMs);
        EXPECT_LE(gapMs, 50.0) << "before sound " << i;
    }
}

TEST_F(SdlPlayerTest, ASoundOfAnotherRateOpensANewDevice) {
    const Bytes firstSamples = samplesOf(makeImage(11025, 200, 1));
    audio::WavImage second = makeImage(22050, 200, 2);
    const Bytes secondSamples = samplesOf(second);
    audio::WavImage third = makeImage(22050, 150, 3);
    const Bytes thirdSamples = samplesOf(third);
    {
        audio::SdlPlayer player;
        makeImage(11025, 200, 1).play(player);
        useCapture("b");
        std::move(second).play(player);
        // The first device closed before the second opened, after the silence a close needs.
        const Bytes first = captured("a");
        const std::vector<Heard> inFirst = heard(first);
        ASSERT_EQ(inFirst.size(), 1u);
        EXPECT_EQ(inFirst[0].bytes, firstSamples);
        EXPECT_GE(ms(first.size() - inFirst[0].start - firstSamples.size(), 11025), 100.0);

        useCapture("c");
        std::move(third).play(player);
    }
    const std::vector<Heard> inSecond = heard(captured("b"));
    ASSERT_EQ(inSecond.size(), 2u) << "the third sound, of the same rate, kept the second device";
    EXPECT_EQ(inSecond[0].bytes, secondSamples);
    EXPECT_EQ(inSecond[1].bytes, thirdSamples);
    EXPECT_FALSE(std::filesystem::exists(path("c")));
}

// Waits, up to a deadline that only a stuck device reaches, until the player's device has
// closed: the disk driver has then written all it will.
bool waitForClose(const audio::SdlPlayer& player) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (player.deviceOpen() && Clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(5));
    return !player.deviceOpen();
}

TEST_F(SdlPlayerTest, AnIdleDeviceClosesAndTheNextSoundOpensANewOne) {
    audio::SdlPlayer player(milliseconds(200));
    audio::WavImage first = makeImage(11025, 100, 1);
    const Bytes firstSamples = samplesOf(first);
    std::move(first).play(player);
    EXPECT_TRUE(player.deviceOpen()) << "the device stays open after the sound";
    ASSERT_TRUE(waitForClose(player));
    const Bytes closed = captured("a");
    const std::vector<Heard> sounds = heard(closed);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].bytes, firstSamples);
    // It played silence for the idle time before it closed.
    const double silenceAfterMs = ms(closed.size() - sounds[0].bytes.size(), 11025);
    EXPECT_GE(silenceAfterMs, 150.0);
    EXPECT_LT(silenceAfterMs, 650.0);

    useCapture("b");
    audio::WavImage second = makeImage(11025, 100, 2);
    const Bytes secondSamples = samplesOf(second);
    std::move(second).play(player);
    ASSERT_TRUE(waitForClose(player));
    const std::vector<Heard> again = heard(captured("b"));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].bytes, secondSamples);
}

TEST_F(SdlPlayerTest, NoUsableDriverReturnsAtOnceAndTheNextCallTriesAgain) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        audio::SdlPlayer player;
        {
            audio::WavImage image = makeImage(11025, 1000);
            const auto started = Clock::now();
            std::move(image).play(player);
            EXPECT_LT(Clock::now() - started, milliseconds(500));
            EXPECT_TRUE(player.lastSoundFoundNoDevice());
        }
        EXPECT_TRUE(captured("a").empty());

        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        audio::WavImage image = makeImage(22050, 100);
        const auto started = Clock::now();
        std::move(image).play(player);
        EXPECT_GE(Clock::now() - started, milliseconds(90));
        EXPECT_FALSE(player.lastSoundFoundNoDevice());
    }
    const std::vector<Heard> sounds = heard(captured("a"));
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].bytes.size(), 2205u);
}

TEST_F(SdlPlayerTest, AnImageWithNothingToHearReturnsAtOnceWithoutADevice) {
    struct Case {
        const char* name;
        Bytes image;
    };
    const audio::WavImage image = makeImage(11025, 500);
    Bytes sixteenBit(image.bytes().begin(), image.bytes().end());
    const audio::WavImage empty = makeImage(11025, 0);
    sixteenBit[34] = 16;  // bits per sample
    const Case cases[] = {
        {"16-bit samples", sixteenBit},
        {"no samples", Bytes(empty.bytes().begin(), empty.bytes().end())},
        {"a header cut short", Bytes(sixteenBit.begin(), sixteenBit.begin() + 30)},
    };
    audio::SdlPlayer player;
    for (const Case& c : cases) {
        const auto started = Clock::now();
        player.play(c.image);
        EXPECT_LT(Clock::now() - started, milliseconds(200)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(path("a"))) << c.name;
    }
}

// SDL's disk driver on a FIFO that nobody reads: opening the device blocks until a reader comes.
TEST_F(SdlPlayerTest, ADeviceThatDoesNotOpenInTimeIsGivenUpWhileTheWaitGoesOn) {
    constexpr milliseconds kDeadline{400};
    useCapture("fifo");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    auto player = std::make_unique<audio::SdlPlayer>(milliseconds(2000), kDeadline);
    Clock::time_point lastHook;
    Clock::duration longestGap{};
    player->setWaitHook([&] {
        const auto now = Clock::now();
        longestGap = std::max(longestGap, now - lastHook);
        lastHook = now;
    });

    auto started = lastHook = Clock::now();
    makeImage(11025, 1000).play(*player);
    auto elapsed = Clock::now() - started;
    EXPECT_GE(elapsed, kDeadline);
    EXPECT_LT(elapsed, kDeadline + milliseconds(300));
    EXPECT_LT(longestGap, milliseconds(50)) << "the wait hook ran throughout";
    EXPECT_TRUE(player->lastSoundFoundNoDevice());

    // While the device is still stuck, a sound is given up at once.
    started = Clock::now();
    makeImage(11025, 1000).play(*player);
    EXPECT_LT(Clock::now() - started, milliseconds(50));

    // Someone reads the FIFO at last: the device opens late, and the next sound is heard on it.
    const int fd = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(milliseconds(300));  // the driver's open completes
    ASSERT_EQ(::fcntl(fd, F_SETFL, 0), 0);
    Bytes device;
    std::thread reader([&] {
        std::uint8_t buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            device.insert(device.end(), buffer, buffer + n);
    });
    audio::WavImage image = makeImage(11025, 300, 4);
    const Bytes expected = samplesOf(image);
    started = Clock::now();
    std::move(image).play(*player);
    EXPECT_GE(Clock::now() - started, milliseconds(290));
    EXPECT_FALSE(player->lastSoundFoundNoDevice());
    player.reset();  // closes the device: the reader sees the end
    reader.join();
    ::close(fd);
    const std::vector<Heard> sounds = heard(device);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].bytes, expected);
}

// A player destroyed while its device is stuck does not wait for it again.
TEST_F(SdlPlayerTest, APlayerWithAStuckDeviceIsDestroyedAtOnce) {
    useCapture("fifo");
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    auto player = std::make_unique<audio::SdlPlayer>(milliseconds(2000), milliseconds(300));
    makeImage(11025, 500).play(*player);
    const auto started = Clock::now();
    player.reset();
    EXPECT_LT(Clock::now() - started, milliseconds(50));

    // Release the abandoned open and read what the late device writes until it has closed, so
    // that the thread has ended before the next test uses SDL.
    const int fd = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(milliseconds(300));
    ASSERT_EQ(::fcntl(fd, F_SETFL, 0), 0);
    std::uint8_t buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

// A sequence of test images, each ready a while after it was asked to be computed, with the
// time at which each was said to begin.
class TestSequence final : public audio::SoundSequence {
  public:
    struct Sound {
        audio::WavImage image;
        milliseconds computing{0};  // how long after the one before was handed out it is ready
        std::string captureBefore;  // a new capture file named when it is handed out
    };
    explicit TestSequence(std::vector<Sound> sounds, std::function<void(const std::string&)> use)
        : sounds_(std::move(sounds)), use_(std::move(use)) {}

    std::vector<std::uint8_t> next() override {
        ++asked;
        if (given_ == sounds_.size())
            return {};
        Sound& sound = sounds_[given_];
        std::this_thread::sleep_until(readyAt_);
        if (!sound.captureBefore.empty())
            use_(sound.captureBefore);
        ++given_;
        if (given_ < sounds_.size())
            readyAt_ = Clock::now() + sounds_[given_].computing;
        std::vector<std::uint8_t> bytes(sound.image.bytes().begin(), sound.image.bytes().end());
        return bytes;
    }
    bool nextReady() const override { return Clock::now() >= readyAt_; }
    void began(std::size_t index) override {
        EXPECT_EQ(index, begun.size()) << "sounds begin in order";
        begun.push_back(Clock::now());
        beganAt.push_back(deviceClock ? deviceClock() : std::nullopt);
    }

    std::vector<Clock::time_point> begun;
    // Where the device's own clock stood when each sound was said to begin.
    std::function<std::optional<std::int64_t>()> deviceClock;
    std::vector<std::optional<std::int64_t>> beganAt;
    std::size_t asked = 0;

  private:
    std::vector<Sound> sounds_;
    std::function<void(const std::string&)> use_;
    std::size_t given_ = 0;
    Clock::time_point readyAt_ = Clock::now();
};

// Images of one rate are queued behind each other, so the device plays them back to back even
// when the next takes a while to compute; each begins when it starts to be heard, and an image
// of another rate follows on a device of its own.
TEST_F(SdlPlayerTest, ASequenceFollowsOnWithNoSilenceBetweenItsSounds) {
    constexpr std::int32_t kRate = 11025;
    const std::int32_t durationsMs[] = {600, 1100, 250, 150};
    std::vector<TestSequence::Sound> sounds;
    std::vector<Bytes> expected;
    for (std::size_t i = 0; i < std::size(durationsMs); ++i) {
        const std::int32_t rate = i == 3 ? 22050 : kRate;
        audio::WavImage image = makeImage(rate, durationsMs[i], static_cast<int>(i));
        expected.push_back(samplesOf(image));
        sounds.push_back({std::move(image), milliseconds(i == 1 ? 200 : 40), i == 3 ? "b" : ""});
    }
    const auto use = [this](const std::string& name) { useCapture(name); };
    TestSequence sequence(std::move(sounds), use);
    {
        audio::SdlPlayer player;
        sequence.deviceClock = [&player] { return player.deviceClockSamples(); };
        const auto started = Clock::now();
        player.playSequence(sequence);
        EXPECT_GE(Clock::now() - started, milliseconds(2100 * 95 / 100));
    }
    EXPECT_EQ(sequence.asked, 5u) << "asked once more, for the end";

    const std::vector<Heard> first = heard(captured("a"));
    ASSERT_EQ(first.size(), 1u) << "the three sounds of one rate are one stretch of sound";
    EXPECT_EQ(first[0].bytes.size(), expected[0].size() + expected[1].size() + expected[2].size());
    Bytes joined = expected[0];
    joined.insert(joined.end(), expected[1].begin(), expected[1].end());
    joined.insert(joined.end(), expected[2].begin(), expected[2].end());
    EXPECT_EQ(first[0].bytes, joined);
    const std::vector<Heard> second = heard(captured("b"));
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].bytes, expected[3]);

    // Each sound was said to begin once the device had reached its first byte, on the device's
    // own clock: the bytes of one rate queued on one device count on from 0, the fourth sound's
    // device from 0 again. Told late by a busy machine is no fault; told early is.
    ASSERT_EQ(sequence.beganAt.size(), 4u);
    const std::int64_t startsAt[] = {
        0, static_cast<std::int64_t>(expected[0].size()),
        static_cast<std::int64_t>(expected[0].size() + expected[1].size()), 0};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(sequence.beganAt[i].has_value()) << "sound " << i;
        EXPECT_GT(*sequence.beganAt[i], startsAt[i]) << "sound " << i << " was told too early";
        EXPECT_LT(*sequence.beganAt[i] - startsAt[i], kRate / 2) << "sound " << i;
    }
}

// stop() from the wait hook ends the sound within a device buffer or two: the device gets no more
// of it, play returns at once, the sequence is asked for nothing more, and the next sound plays
// whole on the same device.
TEST_F(SdlPlayerTest, StopEndsTheSoundAtTheDeviceAtOnce) {
    // At 8000 Hz a device buffer (128 frames) is a whole 16 ms, so the driver keeps real time.
    constexpr std::int32_t kRate = 8000;
    std::vector<TestSequence::Sound> sounds;
    sounds.push_back({makeImage(kRate, 2000, 1), milliseconds(0), ""});
    sounds.push_back({makeImage(kRate, 2000, 2), milliseconds(0), ""});
    const Bytes firstSamples = samplesOf(sounds[0].image);
    const auto use = [this](const std::string& name) { useCapture(name); };
    TestSequence sequence(std::move(sounds), use);
    audio::WavImage after = makeImage(kRate, 300, 3);
    const Bytes afterSamples = samplesOf(after);
    {
        audio::SdlPlayer player;
        Clock::time_point stopAt{};
        const auto hook = [&] {
            if (stopAt == Clock::time_point{} && !sequence.begun.empty() &&
                Clock::now() - sequence.begun[0] >= milliseconds(500)) {
                stopAt = Clock::now();
                player.stop();
            }
        };
        player.setWaitHook(hook);
        player.playSequence(sequence);
        const auto returned = Clock::now();
        ASSERT_NE(stopAt, Clock::time_point{});
        EXPECT_LT(returned - stopAt, milliseconds(10));
        EXPECT_EQ(sequence.begun.size(), 1u) << "the second sound never began";
        player.setWaitHook({});
        std::this_thread::sleep_for(milliseconds(100));  // silence between, to tell them apart
        std::move(after).play(player);
    }
    const std::vector<Heard> sounds2 = heard(captured("a"));
    ASSERT_EQ(sounds2.size(), 2u);
    // Heard: 500 ms of the first sound, and what the device had taken when it stopped: at most
    // its buffer and the one the driver was writing (2 x 16 ms), and a poll or two.
    const double heardMs = ms(sounds2[0].bytes.size(), kRate);
    EXPECT_GE(heardMs, 480.0);
    EXPECT_LE(heardMs, 500.0 + 50.0);
    EXPECT_TRUE(std::equal(sounds2[0].bytes.begin(), sounds2[0].bytes.end(), firstSamples.begin()));
    EXPECT_EQ(sounds2[1].bytes, afterSamples);
}

}  // namespace

TEST_F(SdlPlayerTest, PositionFollowsThePlaybackWhileTheSoundPlays) {
    constexpr std::int32_t kRate = 8000;
    constexpr std::int32_t kDurationMs = 400;
    audio::WavImage image = makeImage(kRate, kDurationMs);
    const auto sampleCount = static_cast<std::int64_t>(samplesOf(image).size());
    audio::SdlPlayer player;
    EXPECT_FALSE(player.playedSamples());
    // The position as the wait hook sees it, against the time since the sound began.
    std::vector<std::pair<std::int64_t, double>> seen;
    const auto started = Clock::now();
    player.setWaitHook([&] {
        if (const auto played = player.playedSamples()) {
            const double elapsedMs =
                std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            seen.emplace_back(*played, elapsedMs);
        }
    });
    std::move(image).play(player);
    EXPECT_FALSE(player.playedSamples());
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const auto [played, elapsedMs] = seen[i];
        EXPECT_GE(played, 0);
        EXPECT_LE(played, sampleCount);
        if (i > 0) {
            EXPECT_GE(played, seen[i - 1].first);
        }
        // Never ahead of the time that has passed.
        EXPECT_LE(ms(static_cast<std::size_t>(played), kRate), elapsedMs + 1);
    }
    // It moves through the sound, not only at its ends.
    const auto inTheMiddle = [&](const std::pair<std::int64_t, double>& s) {
        return s.first > sampleCount / 4 && s.first < sampleCount * 3 / 4;
    };
    const bool halfway = std::any_of(seen.begin(), seen.end(), inTheMiddle);
    EXPECT_TRUE(halfway);
}
