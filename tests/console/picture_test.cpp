#include "console/picture.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(Picture, FormatsFieldsAndLiterals) {
    struct Case {
        const char* picture;
        std::initializer_list<double> values;
        const char* expected;
    } cases[] = {
        {"##", {5}, " 5"},
        {"##", {31}, "31"},
        {"##", {-5}, "-5"},
        {"##", {123}, "%123"},
        {"##", {-12}, "%-12"},
        {"##:##", {9, 5}, " 9: 5"},
        {"##:##", {12, 0}, "12: 0"},
        {"+##.#", {5.3}, " +5.3"},
        {"+##.#", {12.4}, "+12.4"},
        {"+##.#", {-0.3}, " -0.3"},
        {"+##.#", {0}, " +0.0"},
        {"+##.#", {-12.25f}, "-12.3"},
        {"+##.#", {123.4}, "%+123.4"},
        {"+##.#", {3 * 0.3048f / 10}, " +0.1"},
        {"###", {7}, "  7"},
        {"###", {299}, "299"},
        {"+##:###  +###:###", {37, 48, -122, 27}, "+37: 48  -122: 27"},
        {"+##:###  +###:###", {-5, 0, 7, 3}, " -5:  0    +7:  3"},
        {"*#.##", {1.0}, "*1.00"},
        {"*#.##", {0.87f}, "*0.87"},
        {"*#.##", {12.5}, "*%12.50"},
        {"+## Deg ### min   +### Deg ### min",
         {37, 48, -122, 27},
         "+37 Deg  48 min   -122 Deg  27 min"},
        {"Difference hi water:  *#.##  +##.# ", {1.0, 0.3f}, "Difference hi water:  *1.00   +0.3 "},
        {"Latitude:     +## Deg ## min", {-33, 52}, "Latitude:     -33 Deg 52 min"},
        {"Time diff. hi water:  +# Hrs +## min", {-1, -15}, "Time diff. hi water:  -1 Hrs -15 min"},
        {"#.#", {0.25}, "0.3"},  // halves round away from zero
        {"#.#", {9.96}, "%10.0"},
        {".##", {0.5}, ".50"},
        {"##", {2.5}, " 3"},
        {"Deg.", {1}, "Deg."},  // no field: only the text
        {"##", {}, ""},
        {"a## b##", {1}, "a 1 b"},     // fewer values: stops at the next field
        {"[##]", {1, 2}, "[ 1][ 2]"},  // more values: the picture again
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPicture(c.picture, c.values), c.expected) << c.picture;
}

TEST(PlainNumber, BlankOrSignDigitsAndTrailingBlank) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {3, " 3 "},
        {0, " 0 "},
        {5.5, " 5.5 "},
        {-3.5, "-3.5 "},
        {550 / 100.0f, " 5.5 "},
        {-8, "-8 "},
        {299, " 299 "},
        {0.5, " .5 "},
        {-0.25, "-.25 "},
        {1234567, " 1234567 "},
        {1.0f / 3, " .3333333 "},
        {12345678, " 1.234568E+07 "},
        {32767, " 32767 "},
        {5.75, " 5.75 "},
    };
    for (const Case& c : cases) EXPECT_EQ(plainNumber(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace tw
