#include "console/line_input.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(SplitLineAnswer, ReadsTheExpectedItems) {
    auto v =
        splitLineAnswer("  7, 15 , 2027", {ItemKind::INTEGER, ItemKind::INTEGER, ItemKind::TEXT});
    ASSERT_TRUE(v);
    EXPECT_EQ((*v)[0].number, 7);
    EXPECT_EQ((*v)[1].number, 15);
    EXPECT_EQ((*v)[2].text, "2027");

    auto s = splitLineAnswer("-37.48", {ItemKind::SINGLE});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->at(0).number, static_cast<double>(-37.48f));

    auto t = splitLineAnswer("\"Seattle, WA\"", {ItemKind::TEXT});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->at(0).text, "Seattle, WA");

    auto empty = splitLineAnswer("", {ItemKind::INTEGER});  // an empty answer reads as 0
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->at(0).number, 0);

    auto rounded =
        splitLineAnswer("2.5,3.5,1e2", {ItemKind::INTEGER, ItemKind::INTEGER, ItemKind::LONG});
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->at(0).number, 2);  // halves to even
    EXPECT_EQ(rounded->at(1).number, 4);
    EXPECT_EQ(rounded->at(2).number, 100);
}

TEST(SplitLineAnswer, RefusesAnswersThatDoNotFit) {
    struct Case {
        const char* line;
        std::initializer_list<ItemKind> kinds;
    } cases[] = {
        {"7,15", {ItemKind::INTEGER, ItemKind::INTEGER, ItemKind::TEXT}},  // too few
        {"", {ItemKind::INTEGER, ItemKind::INTEGER}},
        {"1,2", {ItemKind::INTEGER}},  // too many
        {"abc", {ItemKind::INTEGER}},  // text for a number
        {"12x", {ItemKind::SINGLE}},
        {"1 2", {ItemKind::INTEGER}},
        {"32768", {ItemKind::INTEGER}},  // out of 16 bits
        {"-32769", {ItemKind::INTEGER}},
        {"2147483648", {ItemKind::LONG}},
        {"1e39", {ItemKind::SINGLE}},
        {"\"a\"b", {ItemKind::TEXT}},
    };
    for (const Case& c : cases) EXPECT_FALSE(splitLineAnswer(c.line, c.kinds)) << c.line;
    EXPECT_TRUE(splitLineAnswer("32767", {ItemKind::INTEGER}));
    EXPECT_TRUE(splitLineAnswer("-32768", {ItemKind::INTEGER}));
}

TEST(LeadingNumber, TakesTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"2027", 2027}, {"  12abc", 12}, {"abc", 0}, {"", 0},     {"-3.5", -3.5},
        {"+7", 7},      {"1e3x", 1000},  {"1e", 1},  {".5", 0.5}, {"20270", 20270},
    };
    for (const Case& c : cases) EXPECT_EQ(leadingNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tw
