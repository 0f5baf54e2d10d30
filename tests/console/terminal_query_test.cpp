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

}  // namespace
}  // namespace tw
