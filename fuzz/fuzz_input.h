#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>

// What every fuzz target shares: a reader that takes typed values off the front of the fuzz
// input (zeros once it is used up, so every input is a complete case), and a check that stops the
// run with a message, so that a broken invariant is a finding like a crash is.
namespace fuzz {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    bool empty() const { return bytes_.empty(); }

    std::uint8_t byte() {
        if (bytes_.empty())
            return 0;
        const std::uint8_t b = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return b;
    }

    // A whole number over the full range of T, little-endian.
    template <typename T>
    T integer() {
        std::make_unsigned_t<T> value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<std::make_unsigned_t<T>>(value | std::make_unsigned_t<T>{byte()}
                                                                     << (8 * i));
        return static_cast<T>(value);
    }

    // A whole number in lowest ... highest (both included).
    std::int64_t inRange(std::int64_t lowest, std::int64_t highest) {
        const std::uint64_t span = static_cast<std::uint64_t>(highest - lowest);
        const std::uint64_t raw = integer<std::uint64_t>();
        return lowest + static_cast<std::int64_t>(span == UINT64_MAX ? raw : raw % (span + 1));
    }

    // Any bit pattern of the type, NaN and infinities included.
    template <typename F>
    F real() {
        unsigned char raw[sizeof(F)] = {};
        for (auto& b : raw)
            b = byte();
        F value;
        std::memcpy(&value, raw, sizeof value);
        return value;
    }

    // A text of up to maxLength bytes: a length byte, then the bytes.
    std::string text(std::size_t maxLength) {
        const std::size_t length = std::min<std::size_t>(byte(), maxLength);
        std::string s;
        for (std::size_t i = 0; i < length && !bytes_.empty(); ++i)
            s.push_back(static_cast<char>(byte()));
        return s;
    }

    // Everything that is left, as text.
    std::string rest() {
        std::string s(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
        bytes_ = {};
        return s;
    }

  private:
    std::span<const std::uint8_t> bytes_;
};

// Stops the run when an invariant does not hold; libFuzzer keeps the input as a crash.
[[noreturn]] inline void fail(const char* file, int line, const char* condition,
                              const std::string& detail) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n  %s\n", file, line, condition,
                 detail.c_str());
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition, detail)                               \
    do {                                                            \
        if (!(condition))                                           \
            ::fuzz::fail(__FILE__, __LINE__, #condition, (detail)); \
    } while (false)
