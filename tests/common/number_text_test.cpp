// Numbers appended through std::to_chars are what printf writes, on the awkward values too:
// halves, negatives, negative zero, the largest and smallest doubles, infinities and NaN.
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "common/safe_text.h"

namespace tw {
namespace {

std::string printed(const char* format, int width, double value) {
    char text[512];
    std::snprintf(text, sizeof text, format, width, value);
    return text;
}

std::string printed(const char* format, int width, long value) {
    char text[64];
    std::snprintf(text, sizeof text, format, width, value);
    return text;
}

std::string fixed(double value, int decimals) {
    std::string out = "x";  // appended to what is there
    appendFixed(out, value, decimals);
    return out.substr(1);
}

TEST(NumberText, FixedIsPrintfOnATableOfValues) {
    constexpr double MAX = std::numeric_limits<double>::max();
    const double values[] = {0.0,
                             -0.0,
                             0.05,
                             -0.05,
                             0.15,
                             0.25,
                             0.35,
                             0.45,
                             0.5,
                             1.5,
                             2.5,
                             -2.5,
                             -3.5,
                             0.125,
                             -0.125,
                             1.005,
                             2.675,
                             -1.05,
                             0.95,
                             9.95,
                             99.95,
                             -999.95,
                             0.04,
                             -0.04,
                             -0.0000001,
                             37.806306,
                             -122.465874,
                             123456789.987654,
                             1e15 + 0.5,
                             1e22,
                             1e300,
                             MAX,
                             -MAX,
                             std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
    for (const double v : values)
        for (int decimals = 0; decimals <= 8; ++decimals)
            EXPECT_EQ(fixed(v, decimals), printed("%.*f", decimals, v)) << v << " " << decimals;
    EXPECT_EQ(fixed(0.1, 70), printed("%.*f", 70, 0.1));
    EXPECT_EQ(fixed(-MAX, 70), printed("%.*f", 70, -MAX));
}

TEST(NumberText, FixedIsPrintfOnRandomValues) {
    std::mt19937_64 random(14);
    std::uniform_real_distribution<double> heights(-30.0, 30.0);
    for (int n = 0; n < 100000; ++n) {
        // Any bit pattern, and heights and positions as the outputs have them.
        const uint64_t bits = random();
        double any = 0.0;
        std::memcpy(&any, &bits, sizeof any);
        const double height = heights(random);
        // A value on a tie of the decimals asked for, where rounding shows.
        const double tie = std::round(height * 1000.0) / 1000.0 + 0.0005;
        const int decimals = static_cast<int>(random() % 6);
        ASSERT_EQ(fixed(any, decimals), printed("%.*f", decimals, any)) << any;
        ASSERT_EQ(fixed(height, decimals), printed("%.*f", decimals, height)) << height;
        ASSERT_EQ(fixed(tie, 3), printed("%.*f", 3, tie)) << tie;
    }
}

TEST(NumberText, IntegersArePrintf) {
    const long values[] = {0,
                           1,
                           -1,
                           7,
                           -7,
                           9,
                           10,
                           -10,
                           59,
                           99,
                           100,
                           -100,
                           1234,
                           -1234,
                           99999,
                           std::numeric_limits<long>::max(),
                           std::numeric_limits<long>::min()};
    for (const long v : values) {
        for (int width = 0; width <= 8; ++width) {
            std::string zero, spaced;
            appendZeroPadded(zero, v, width);
            appendPadded(spaced, v, width);
            EXPECT_EQ(zero, printed("%0*ld", width, v)) << v << " " << width;
            EXPECT_EQ(spaced, printed("%*ld", width, v)) << v << " " << width;
        }
    }
}

// The reports' heights and degrees: printf("%.*f"), a negative zero shown without its sign.
TEST(NumberText, FixedTextDropsOnlyTheSignOfAZero) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{-0.0, 1, "0.0"}, {-0.04, 1, "0.0"}, {-0.05, 1, "-0.1"}, {-0.000001, 5, "0.00000"},
                 {0.25, 1, "0.2"}, {0.35, 1, "0.3"},  {-2.5, 0, "-2"},    {3.0, 2, "3.00"}};
    for (const auto& c : cases) EXPECT_EQ(fixedText(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace tw
