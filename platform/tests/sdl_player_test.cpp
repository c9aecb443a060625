// Plays through the real SDL2 player with SDL's disk driver, which writes what reaches the
// "device" to a file at the pace of real playback.
#include "platform/sdl_player.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "audio/wav_image.h"

namespace {

using Clock = std::chrono::steady_clock;
// The value of a silent sample in unsigned 8-bit sound, used to find where the sound begins and
// ends in the capture.
constexpr std::uint8_t kSdlSilence = 0x80;

// The process id in the file name keeps test processes running at the same time apart. The
// variable has to be set before a player opens its device, and a leftover file is removed so that
// an empty capture means nothing was played.
class SdlPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        capture_ = std::filesystem::temp_directory_path() /
                   ("sdl_player_test_" + std::to_string(::getpid()) + ".raw");
        std::filesystem::remove(capture_);
        ::setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(capture_); }

    // A file that was never created cannot be opened and gives an empty vector, which the tests
    // for unplayed sounds rely on.
    std::vector<std::uint8_t> captured() const {
        std::ifstream in(capture_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A recognisable sound that never holds SDL's silence byte, so its edges can be found.
    static audio::WavImage makeImage(std::int32_t rate, std::int32_t durationMs) {
        const std::int32_t n = audio::wavSampleCount(durationMs, rate);
        audio::WavImage image(rate, n);
        // Since 120 is even, the remainder is odd exactly when i is, so each sum is odd and never
        // 0: i = 51 gives 117 - 117 + 1 = 1, and i = 68 gives 116 - 117 = -1.
        for (std::int32_t i = 0; i < n; ++i) image.appendSample((i * 7) % 120 - 117 + (i % 2));
        return image;
    }

    std::filesystem::path capture_;
};

TEST_F(SdlPlayerTest, DeviceReceivesExactlyTheSampleBytesAndPlayLastsTheSound) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    constexpr std::int32_t kRate = 11025;
    constexpr std::int32_t kDurationMs = 400;
    audio::WavImage image = makeImage(kRate, kDurationMs);
    // Copied before playback, because play consumes the image.
    const std::vector<std::uint8_t> expected(image.bytes().begin() + audio::kWavHeaderBytes,
                                             image.bytes().end());
    // 11025 samples a second for 0.4 s, one byte each.
    ASSERT_EQ(expected.size(), 4410u);

    platform::SdlPlayer player;
    const auto started = Clock::now();
    std::move(image).play(player);
    const auto elapsed = Clock::now() - started;
    EXPECT_GE(elapsed, std::chrono::milliseconds(kDurationMs));
    // The slack of two seconds covers opening the device and waiting for its buffers.
    EXPECT_LT(elapsed, std::chrono::milliseconds(kDurationMs + 2000));
    EXPECT_TRUE(image.bytes().empty()) << "the image is released after playback";

    const std::vector<std::uint8_t> device = captured();
    std::size_t first = 0;
    while (first < device.size() && device[first] == kSdlSilence) ++first;
    // Must stop the test here on failure, or the comparison below would read past the end of the
    // capture.
    ASSERT_LE(first + expected.size(), device.size()) << "the sound did not reach the device";
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), device.begin() + first));
    for (std::size_t i = first + expected.size(); i < device.size(); ++i) {
        ASSERT_EQ(device[i], kSdlSilence) << "unexpected byte after the sound at " << i;
    }
    // The driver writes whole buffers: silence before the sound and after it.
    EXPECT_EQ(first % 512, 0u);
    EXPECT_EQ(device.size() % 512, 0u);
}

TEST_F(SdlPlayerTest, NoUsableDriverReturnsAtOnceAndTheNextCallTriesAgain) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    platform::SdlPlayer player;
    {
        audio::WavImage image = makeImage(11025, 1000);
        const auto started = Clock::now();
        std::move(image).play(player);
        // Half the sound's length: a player that waited for the sound without a device would
        // exceed it.
        EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(500));
    }
    EXPECT_TRUE(captured().empty());

    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    // The same player object is used again, so this shows that the failed start left nothing
    // behind that blocks a later one.
    audio::WavImage image = makeImage(22050, 100);
    std::move(image).play(player);
    const std::vector<std::uint8_t> device = captured();
    EXPECT_GE(device.size(), 2205u);
    // Fails if the capture holds silence alone.
    EXPECT_NE(std::count(device.begin(), device.end(), kSdlSilence), std::ptrdiff_t(device.size()));
}

TEST_F(SdlPlayerTest, ImageThatIsNotEightBitMonoPcmIsNotPlayed) {
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    audio::WavImage image = makeImage(11025, 500);
    std::vector<std::uint8_t> bytes(image.bytes().begin(), image.bytes().end());
    // Offset 34 is the low byte of the little-endian field, so the header now claims 16 bits while
    // the rest stays as it was.
    bytes[34] = 16;  // bits per sample
    platform::SdlPlayer player;
    const auto started = Clock::now();
    // Passed as raw bytes, since the changed header exists only in this copy.
    player.play(bytes);
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(200));
    EXPECT_TRUE(captured().empty());
}

}  // namespace
