// AnaMark's tuning file as written: both sections, every key in each, whole cents in [Tuning]
// and six decimals in [Exact Tuning].
#include "formats/anamark_tuning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace formats {
namespace {

KeyFrequencies equalKeys() {
    KeyFrequencies keys{};
    for (int key = 0; key < 128; ++key)
        keys[key] = 440.0L * std::exp2((key - 69) / 12.0L);
    return keys;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(AnaMarkTuning, BothSectionsWithEveryKey) {
    KeyFrequencies keys = equalKeys();
    keys[60] *= std::exp2(-31.4159L / 1200);  // C4 31.4159 cents low: 5968.584100, 5969
    keys[0] = 8.0L;  // 37.63 cents below note 0: written as it is, negative
    keys[1] = 0.0L;  // not a frequency: written in equal temperament and said
    const AnaMarkFile file = writeAnaMarkTuning(keys, "Werckmeister-III\nline two");
    const std::string& text = file.text;
    EXPECT_EQ(file.invalidKeys, std::vector<int>{1});
    EXPECT_EQ(text.rfind("; Werckmeister-III line two\r\n", 0), 0u);

    const std::size_t tuning = text.find("\r\n[Tuning]\r\n");
    const std::size_t exact = text.find("\r\n[Exact Tuning]\r\n");
    ASSERT_NE(tuning, std::string::npos);
    ASSERT_NE(exact, std::string::npos);
    ASSERT_LT(tuning, exact);
    const std::string whole = text.substr(tuning, exact - tuning);
    const std::string precise = text.substr(exact);
    for (int key = 0; key < 128; ++key) {
        EXPECT_TRUE(contains(whole, "\r\nnote " + std::to_string(key) + "=")) << key;
        EXPECT_TRUE(contains(precise, "\r\nnote " + std::to_string(key) + "=")) << key;
    }
    EXPECT_TRUE(contains(whole, "\r\nnote 0=-38\r\n"));
    EXPECT_TRUE(contains(whole, "\r\nnote 1=100\r\n"));
    EXPECT_TRUE(contains(whole, "\r\nnote 60=5969\r\n"));
    EXPECT_TRUE(contains(whole, "\r\nnote 127=12700\r\n"));
    EXPECT_TRUE(contains(precise, "\r\nBaseFreq=8.1757989156437073"));
    EXPECT_TRUE(contains(precise, "\r\nnote 0=-37.631656\r\n"));
    EXPECT_TRUE(contains(precise, "\r\nnote 60=5968.584100\r\n"));
    EXPECT_TRUE(contains(precise, "\r\nnote 69=6900.000000\r\n"));
}

}  // namespace
}  // namespace formats
