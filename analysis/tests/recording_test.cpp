/*
 * Checks the recording reader against files made on the spot. The format cases write known sines
 * through libsndfile, read them back and compare the result with the mean of the channels written.
 * The failure test makes one path for each kind of refusal and expects the matching reason. Each
 * test works in a scratch folder of its own.
 */
#include "analysis/recording.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace analysis {
namespace {

namespace fs = std::filesystem;

// A temporary folder that lives as long as the object: it goes with all its contents at the end of
// the test, also when an ASSERT returns early.
class Folder {
  public:
    Folder() {
        // mkdtemp replaces the six X's in place with a unique ending, so the name has to be a
        // writable string.
        std::string name = (fs::temp_directory_path() / "recording-test-XXXXXX").string();
        path_ = mkdtemp(name.data());
    }
    ~Folder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

// Writes frames (channel after channel) through libsndfile in the given format.
void writeSound(const std::string& path, int format, int rate, int channels,
                const std::vector<float>& interleaved) {
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A failed ASSERT leaves only this function; the calling test goes on and fails at its own
    // checks as well.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // Samples beyond full scale are held at the limit of an integer format instead of wrapping
    // round to the other sign.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // libsndfile counts frames here, not single values: 8 values in 2 channels are 4 frames.
    ASSERT_EQ(sf_writef_float(file, interleaved.data(),
                              static_cast<sf_count_t>(interleaved.size() / channels)),
              static_cast<sf_count_t>(interleaved.size() / channels));
    // Closing completes the header and flushes the data, so the file must not be read before this.
    sf_close(file);
}

// Left a sine of 0.5 at 440 Hz, right one of 0.3 at 660 Hz (or the left alone).
std::vector<float> twoSines(int rate, int channels, std::size_t frames) {
    std::vector<float> x;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        x.push_back(static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 440 * t)));
        if (channels == 2)
            x.push_back(static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 660 * t)));
    }
    return x;
}

// One format to write, with what the reader should report for it. A tolerance of 0 skips the
// comparison sample by sample and leaves only the power, and bits is 0 for a compressed format.
// PrintTo makes gtest show the name instead of raw bytes.
struct FormatCase {
    const char* name;
    int format;
    int rate;
    int channels;
    int bits;
    bool floatingPoint;
    double tolerance;  // of a sample against the mixed-down original
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class RecordingFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(RecordingFormats, ReadMixedDownAtTheirOwnRate) {
    const FormatCase& c = GetParam();
    Folder folder;
    const std::string path = folder / "sound";
    // A quarter of a second: 11025 frames at 44100 Hz.
    const std::size_t frames = static_cast<std::size_t>(c.rate) / 4;
    const std::vector<float> written = twoSines(c.rate, c.channels, frames);
    writeSound(path, c.format, c.rate, c.channels, written);
    const RecordingRead read = readRecordingFile(path);
    // The message is evaluated only when the assertion fails, so std::get does not throw after a
    // good read.
    ASSERT_TRUE(std::holds_alternative<Recording>(read))
        << static_cast<int>(std::get<RecordingFailure>(read));
    const Recording& r = std::get<Recording>(read);
    EXPECT_EQ(r.sampleRate, c.rate);
    EXPECT_EQ(r.channels, c.channels);
    EXPECT_EQ(r.bitsPerSample, c.bits);
    EXPECT_EQ(r.floatingPoint, c.floatingPoint);
    // An ASSERT, because the loop below indexes up to three quarters of frames; more samples than
    // were written are accepted.
    ASSERT_GE(r.samples.size(), frames);
    // Lossy formats may delay the sound; compare in the middle and by power there.
    double error = 0, power = 0, expectedPower = 0;
    // The middle half only: for 11025 frames, 2756 up to but not including 8268.
    for (std::size_t i = frames / 4; i < frames * 3 / 4; ++i) {
        double mixed = 0;
        // The mean of the channels, the same mixing the reader does.
        for (int ch = 0; ch < c.channels; ++ch)
            mixed += written[i * c.channels + ch];
        mixed /= c.channels;
        error = std::max(error, std::abs(r.samples[i] - mixed));
        power += r.samples[i] * r.samples[i];
        expectedPower += mixed * mixed;
    }
    if (c.tolerance > 0) {
        EXPECT_LT(error, c.tolerance);
    }
    // Power does not depend on where each wave begins, so a small delay hardly moves this ratio
    // and it can judge the lossy format too.
    EXPECT_NEAR(power / expectedPower, 1.0, 0.05);
}

// The tolerances follow the sample width: an 8-bit step is 1/128, about 0.0078, just under 0.009,
// and a 16-bit step is about 0.00003, under 1e-4. The lambda puts each case's name into its test's
// name, so the names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Formats, RecordingFormats,
    ::testing::Values(FormatCase{"wav_u8_mono_11025", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 11025, 1, 8,
                                 false, 0.009},
                      FormatCase{"wav_16_stereo_44100", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2,
                                 16, false, 1e-4},
                      FormatCase{"wav_24_mono_96000", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 96000, 1,
                                 24, false, 1e-6},
                      FormatCase{"wav_32_stereo_48000", SF_FORMAT_WAV | SF_FORMAT_PCM_32, 48000, 2,
                                 32, false, 1e-6},
                      FormatCase{"wav_float_stereo_22050", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 22050,
                                 2, 32, true, 1e-7},
                      FormatCase{"aiff_16_mono_8000", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 8000, 1,
                                 16, false, 1e-4},
                      FormatCase{"flac_16_stereo_44100", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100,
                                 2, 16, false, 1e-4},
                      FormatCase{"ogg_vorbis_mono_44100", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100,
                                 1, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// What is not a sound the reader can take is refused with its reason, and never hangs.
TEST(RecordingFailures, AreNamed) {
    Folder folder;
    // A file that reads without failure gives nullopt, which equals none of the reasons and so
    // fails the expectation.
    const auto failureOf = [](const std::string& path) -> std::optional<RecordingFailure> {
        const RecordingRead read = readRecordingFile(path);
        if (const auto* f = std::get_if<RecordingFailure>(&read))
            return *f;
        return std::nullopt;
    };
    EXPECT_EQ(failureOf(folder / "none.wav"), RecordingFailure::kMissing);

    fs::create_directory(folder / "a folder.wav");
    EXPECT_EQ(failureOf(folder / "a folder.wav"), RecordingFailure::kNotRegular);
    // A plain open for reading would wait on this pipe for ever, since nobody opens it for
    // writing.
    ASSERT_EQ(mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    EXPECT_EQ(failureOf(folder / "pipe.wav"), RecordingFailure::kNotRegular);

    // The unnamed stream is closed at the end of the statement, so the text is on file before the
    // reader looks.
    std::ofstream(folder / "text.wav") << "Dette er ikke en lyd, men en tekst.\n";
    EXPECT_EQ(failureOf(folder / "text.wav"), RecordingFailure::kNotSound);
    std::ofstream(folder / "nothing.wav");
    // Without a header there is no sound file at all, hence kNotSound; kEmpty needs a valid header
    // with no frames, as in the next case.
    EXPECT_EQ(failureOf(folder / "nothing.wav"), RecordingFailure::kNotSound);

    writeSound(folder / "empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, {});
    EXPECT_EQ(failureOf(folder / "empty.wav"), RecordingFailure::kEmpty);

    // A WAV cut off inside its header, and one cut off in its samples (what is there is read).
    writeSound(folder / "whole.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1,
               twoSines(44100, 1, 4410));
    fs::copy_file(folder / "whole.wav", folder / "header.wav");
    // The usual WAV header is 44 bytes long, so 30 bytes end inside its format chunk.
    fs::resize_file(folder / "header.wav", 30);
    EXPECT_EQ(failureOf(folder / "header.wav"), RecordingFailure::kNotSound);
    fs::copy_file(folder / "whole.wav", folder / "cut.wav");
    // The 2000 bytes after the header hold 1000 samples of 16 bits, although the header still
    // announces 4410.
    fs::resize_file(folder / "cut.wav", 44 + 2000);
    const RecordingRead cut = readRecordingFile(folder / "cut.wav");
    ASSERT_TRUE(std::holds_alternative<Recording>(cut));
    EXPECT_EQ(std::get<Recording>(cut).samples.size(), 1000u);

    // Not a number among float samples.
    std::vector<float> nan = twoSines(44100, 1, 1000);
    nan[500] = std::numeric_limits<float>::quiet_NaN();
    writeSound(folder / "nan.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, nan);
    EXPECT_EQ(failureOf(folder / "nan.wav"), RecordingFailure::kBadSamples);

    // Larger than 100 MB (a sparse file: nothing is written to the disk), and longer than ten
    // minutes (at a rate that keeps the file small).
    {
        std::ofstream(folder / "huge.wav");
        // One byte over the limit.
        fs::resize_file(folder / "huge.wav", kMaxRecordingBytes + 1);
        EXPECT_EQ(failureOf(folder / "huge.wav"), RecordingFailure::kTooLarge);
    }
    // 601000 frames at 1000 Hz last 601 seconds, one more than allowed, in about 600 kB.
    writeSound(folder / "long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1000, 1,
               std::vector<float>(601000, 0.25f));
    EXPECT_EQ(failureOf(folder / "long.wav"), RecordingFailure::kTooLong);

    // Root can read a file whatever its permissions, so the case would not fail as expected there.
    // The folder can still be removed afterwards: deleting needs rights on the folder, not on the
    // file.
    if (geteuid() != 0) {
        fs::permissions(folder / "whole.wav", fs::perms::none);
        EXPECT_EQ(failureOf(folder / "whole.wav"), RecordingFailure::kNoRights);
    }
}

}  // namespace
}  // namespace analysis
