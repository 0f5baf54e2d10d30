#include "files/data_items.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(ItemReader, ReadsQuotedTextsNumbersAndLineEnds) {
    ItemReader r("\"Seattle, WA\",  -12 ,plain text  \r\n  \"4\",32767\n-32768\r\n\r\n  ");
    EXPECT_EQ(r.readText(), "Seattle, WA");
    EXPECT_EQ(r.readInt16(), -12);
    EXPECT_EQ(r.readText(), "plain text");
    EXPECT_FALSE(r.atEnd());
    EXPECT_EQ(r.readText(), "4");
    EXPECT_EQ(r.readInt16(), 32767);
    EXPECT_EQ(r.readInt16(), -32768);
    EXPECT_TRUE(r.atEnd());
    EXPECT_THROW(r.readText(), ReadError);
}

TEST(ItemReader, EmptyItemsBetweenCommasAndTextAfterClosingQuote) {
    ItemReader r("a,,\"q\"junk,+7\n\"unclosed, still one item\nnext");
    EXPECT_EQ(r.readText(), "a");
    EXPECT_EQ(r.readText(), "");
    EXPECT_EQ(r.readText(), "q");
    EXPECT_EQ(r.readInt32(), 7);
    EXPECT_EQ(r.readText(), "unclosed, still one item");
    EXPECT_EQ(r.readText(), "next");
    EXPECT_TRUE(r.atEnd());
}

// An item is whole when it ends at its separator (and a quoted one at its closing quote); at the
// content's end it was cut there.
TEST(ItemReader, SaysWhetherTheItemJustReadWasCutShort) {
    const struct {
        const char* content;
        bool cut;
    } cases[] = {
        {"\"Two\"\r\n", false}, {"Two\n", false},  {"Two,", false},     {"\"\"\r", false},
        {"\"Two\"", true},      {"Two", true},     {"\"Tw", true},      {"\"", true},
        {"\"Two\r\n", true},    {"  Two  ", true}, {"\"Two\" x", true},
    };
    for (const auto& c : cases) {
        ItemReader r(c.content);
        r.readText();
        EXPECT_EQ(r.lastItemCut(), c.cut) << c.content;
    }
    ItemReader r("\"a\",b");
    r.readText();
    EXPECT_FALSE(r.lastItemCut());
    r.readText();
    EXPECT_TRUE(r.lastItemCut());
}

TEST(ItemReader, NumberErrors) {
    struct Case {
        const char* content;
        bool int32;
    } cases[] = {
        {"32768", false},
        {"-32769", false},
        {"2147483648", true},
        {"-2147483649", true},
        {"99999999999999999999", true},
        {"12x", false},
        {"abc", false},
        {"1.5", false},
        {"-", false},
        {"", false},
        {"   \r\n  ", true},
        {"12 34", false},
    };
    for (const Case& c : cases) {
        ItemReader r(c.content);
        if (c.int32)
            EXPECT_THROW(r.readInt32(), ReadError) << c.content;
        else
            EXPECT_THROW(r.readInt16(), ReadError) << c.content;
    }
    ItemReader big("2147483647,-2147483648");
    EXPECT_EQ(big.readInt32(), 2147483647);
    EXPECT_EQ(big.readInt32(), -2147483648);
}

TEST(ItemReader, BlankEndsNumberOnlyWhenAsked) {
    ItemReader numbers("  12   -34 5,6\r\n 7 \r\n", true);
    for (int expected : {12, -34, 5, 6, 7}) EXPECT_EQ(numbers.readInt16(), expected);
    EXPECT_TRUE(numbers.atEnd());

    ItemReader texts("a b,c", true);
    EXPECT_EQ(texts.readText(), "a b");  // texts still run to the separator
    EXPECT_EQ(texts.readText(), "c");
}

TEST(ItemWriter, QuotesTextsAndEndsWithCrLf) {
    ItemWriter w;
    w.text("4").text("2").text("Seattle, Puget Sound").number(12).number(-3);
    EXPECT_EQ(w.line(), "\"4\",\"2\",\"Seattle, Puget Sound\",12,-3\r\n");
    EXPECT_EQ(ItemWriter().line(), "\r\n");

    ItemReader back(w.line());
    EXPECT_EQ(back.readText(), "4");
    EXPECT_EQ(back.readText(), "2");
    EXPECT_EQ(back.readText(), "Seattle, Puget Sound");
    EXPECT_EQ(back.readInt16(), 12);
    EXPECT_EQ(back.readInt16(), -3);
    EXPECT_TRUE(back.atEnd());
}

}  // namespace
}  // namespace tw
