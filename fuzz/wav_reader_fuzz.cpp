// The WAV reader on any bytes: it accepts only what it can describe (a rate of 1 ... 384000 and
// samples that lie inside the bytes it was given), and every image the writer builds reads back
// with its rate and its sample bytes.
#include <string>
#include <vector>

#include "audio/wav_image.h"
#include "audio/wav_reader.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    audio::WavPcm8Mono read;
    if (audio::readWavPcm8Mono(bytes, read)) {
        FUZZ_CHECK(read.sampleRate >= 1 && read.sampleRate <= 384000,
                   std::to_string(read.sampleRate));
        FUZZ_CHECK(
            read.samples.empty() || (read.samples.data() >= data &&
                                     read.samples.data() + read.samples.size() <= data + size),
            "the samples lie outside the image");
    }

    // The same bytes as the samples of an image of our own.
    fuzz::Input input(data, size);
    const auto rate = static_cast<std::int32_t>(input.inRange(1, 384000));
    const std::string samples = input.rest();
    audio::WavImage image(rate, static_cast<std::int32_t>(samples.size()));
    for (char c : samples)
        image.appendSample(static_cast<int>(static_cast<unsigned char>(c)) - 127);
    FUZZ_CHECK(image.complete(), "incomplete image");
    audio::WavPcm8Mono back;
    FUZZ_CHECK(audio::readWavPcm8Mono(image.bytes(), back), "an image of ours does not read");
    FUZZ_CHECK(back.sampleRate == rate, std::to_string(back.sampleRate));
    FUZZ_CHECK(std::equal(back.samples.begin(), back.samples.end(),
                          reinterpret_cast<const std::uint8_t*>(samples.data()),
                          reinterpret_cast<const std::uint8_t*>(samples.data()) + samples.size()),
               "the samples read back differ");
    return 0;
}
