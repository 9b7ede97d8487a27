/*
 * Checks that floats are written with as few decimals as still read back to the same value, and
 * that integers are appended to a string. Shortest writes into a caller's buffer, returns the
 * length without the ending zero and cuts the text if room runs out.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/math/NumberFormat.h"

namespace {

// A size below 64 imitates a shorter buffer; a larger one would overrun buf.
std::string Shortest(float v, size_t size = 64) {
    char buf[64];
    size_t n = NumberFormat::Shortest(v, buf, size);
    return std::string(buf, n);
}

TEST(NumberFormat, FewestDecimalsThatReadBack) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {{60.0f, "60"},
                          {59.5f, "59.5"},
                          {0.1f, "0.1"},
                          {0.0f, "0"},
                          {-0.0f, "-0"},
                          {-3.25f, "-3.25"},
                          {1.0f / 3.0f, "0.33333334"},
                          {123456.0f, "123456"},
                          {16777216.0f, "16777216"}};
    for (const Case& c : cases) EXPECT_EQ(Shortest(c.value), c.text) << c.value;
}

TEST(NumberFormat, MatchesTheShortestFormOverAMatchClock) {
    // Every value a 60-second countdown shows, stepped as a frame clock would step it.
    float t = 60.0f;
    for (int i = 0; i < 3600; ++i, t -= 1.0f / 60.0f) {
        char ref[32];
        auto r = std::to_chars(ref, ref + sizeof ref, t);
        std::string expected(ref, r.ptr);
        // std::to_chars turns to an exponent where that is shorter, as for a value very close to
        // zero; such steps are not compared.
        if (expected.find('e') != std::string::npos) continue;
        ASSERT_EQ(Shortest(t), expected) << "step " << i;
    }
}

TEST(NumberFormat, TinyValuesAndShortBuffersStillReadBackOrEndCleanly) {
    EXPECT_EQ(std::strtof(Shortest(1e-12f).c_str(), nullptr), 1e-12f);
    EXPECT_EQ(Shortest(12345.5f, 4).size(), 3u);  // cut to the buffer, still ended
    EXPECT_EQ(Shortest(INFINITY), "inf");
    char one[1];
    // A buffer of one has room for the ending zero alone.
    EXPECT_EQ(NumberFormat::Shortest(1.5f, one, 1), 0u);
    EXPECT_EQ(one[0], 0);
}

TEST(NumberFormat, IntegersAppendToWhatIsThere) {
    std::string text = "1 ";
    // The lowest int is written as a subtraction because 2147483648 does not fit an int. No
    // separator is added between numbers.
    for (int v : {0, -12, 2147483647, -2147483647 - 1}) NumberFormat::AppendInt(text, v);
    EXPECT_EQ(text, "1 0-122147483647-2147483648");
}

}  // namespace
