/*
 * Converts 128 key frequencies to cents above kAnaMarkBaseHz and prints that one array twice,
 * rounded to whole cents and then with six decimals. The fallback for an unusable frequency goes
 * into the array before the text is built, so both sections agree on it.
 */
#include "formats/anamark_tuning.h"

#include <charconv>
#include <cmath>

namespace formats {
namespace {

std::string fixedText(long double value, int decimals) {
    char text[80];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string oneLine(std::string_view text) {
    std::string line;
    // A line break left in the name would end the comment line, and the rest would stand in the
    // file as a line of its own.
    for (const char c : text)
        line += c == '\n' || c == '\r' ? ' ' : c;
    return line;
}

}  // namespace

AnaMarkFile writeAnaMarkTuning(const KeyFrequencies& keys, std::string_view name) {
    AnaMarkFile file;
    std::array<long double, 128> cents{};
    for (int key = 0; key < 128; ++key) {
        const long double hz = keys[key];
        if (std::isfinite(hz) && hz > 0) {
            cents[key] = 1200.0L * std::log2(hz / kAnaMarkBaseHz);
        } else {
            // Key 69 gets 6900 cents, its equal-tempered pitch; log2 has no usable result for
            // zero, negative numbers or NaN.
            cents[key] = 100.0L * key;
            file.invalidKeys.push_back(key);
        }
    }
    std::string& text = file.text;
    text += "; " + oneLine(name) + "\r\n";
    text += "; Cents above MIDI note 0 of equal temperament (A4 = 440 Hz).\r\n";
    text += "\r\n[Tuning]\r\n";
    for (int key = 0; key < 128; ++key)
        text +=
            "note " + std::to_string(key) + "=" + std::to_string(std::lround(cents[key])) + "\r\n";
    text += "\r\n[Exact Tuning]\r\n";
    text += "BaseFreq=" + fixedText(kAnaMarkBaseHz, 16) + "\r\n";
    for (int key = 0; key < 128; ++key)
        text += "note " + std::to_string(key) + "=" + fixedText(cents[key], 6) + "\r\n";
    return file;
}

}  // namespace formats
