#include "console/backends/terminal_query.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(DeviceAttributes, FindsSixelAndKeepsTypedKeys) {
    struct Case {
        const char* received;
        bool answered, sixel;
        const char* typed;
    } cases[] = {
        {"\x1b[?62;4;6;22c", true, true, ""},
        {"\x1b[?64;1;2;6;9;15;22c", true, false, ""},
        {"\x1b[?4c", true, false, ""},  // 4 as the terminal class is no feature
        {"ab\x1b[?62;4cy\r", true, true, "aby\r"},
        {"", false, false, ""},
        {"2027\r", false, false, "2027\r"},
        {"\x1b[?62;4", false, false, "\x1b[?62;4"},  // cut off: no answer
    };
    for (const Case& c : cases) {
        DeviceAttributes d = parseDeviceAttributes(c.received);
        EXPECT_EQ(d.answered, c.answered) << c.received;
        EXPECT_EQ(d.sixel, c.sixel) << c.received;
        EXPECT_EQ(d.typedAhead, c.typed) << c.received;
    }
}

TEST(DeviceAttributes, TakesTheTextAreaSizeOutOfTheAnswer) {
    struct Case {
        const char* received;
        int width, height;
        const char* typed;
    } cases[] = {
        {"\x1b[4;400;640t\x1b[?62;4c", 640, 400, ""},
        {"a\x1b[4;768;1024tb\x1b[?62;4c\r", 1024, 768, "ab\r"},
        {"\x1b[?62;4c", 0, 0, ""},
        {"\x1b[4;400t\x1b[?62;4c", 0, 0, "\x1b[4;400t"},  // not a size answer
    };
    for (const Case& c : cases) {
        DeviceAttributes d = parseDeviceAttributes(c.received);
        EXPECT_TRUE(d.sixel) << c.received;
        EXPECT_EQ(d.textAreaWidth, c.width) << c.received;
        EXPECT_EQ(d.textAreaHeight, c.height) << c.received;
        EXPECT_EQ(d.typedAhead, c.typed) << c.received;
    }
}

}  // namespace
}  // namespace tw
