// Typed text in a message: every control a terminal would obey (C0, DEL, C1, in UTF-8 or as a
// raw byte) and every byte that is not UTF-8 shown as '?', other characters as typed, and a
// huge value cut short on a character boundary.
#include "common/safe_text.h"

#include <gtest/gtest.h>

#include <string>

#include "reliability/support/utf8_check.h"

namespace tw {
namespace {

TEST(SafeText, ControlsAndBrokenUtf8BecomeQuestionMarks) {
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        {"Golden Gate", "Golden Gate"},
        {"Eckernf\xc3\xb6rde", "Eckernf\xc3\xb6rde"},
        {"\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8c\x8a", "\xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x8c\x8a"},
        {"x\x1b]2;PWNED\x07\x1b[2J", "x?]2;PWNED??[2J"},
        {std::string("a\0b\tc\x7f", 6), "a?b?c?"},
        // U+009B, the one-character CSI, and the ends of the C1 range; U+00A0 is no control.
        {"\xc2\x9b"
         "31m",
         "?31m"},
        {"\xc2\x80\xc2\x9f\xc2\xa0", "??\xc2\xa0"},
        // The same controls as raw bytes, which an 8-bit terminal obeys.
        {"\x9b"
         "6n\x85",
         "?6n?"},
        {"\xff\xfe", "??"},
        {"\xe2\x82", "??"},           // cut short
        {"\xc0\xaf", "??"},           // overlong '/'
        {"\xe0\x80\xaf", "???"},      // overlong '/'
        {"\xed\xa0\x80", "???"},      // a surrogate
        {"\xf4\x90\x80\x80", "????"}  // past U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(safeText(c.typed), c.shown) << testing::PrintToString(c.typed);
        EXPECT_EQ(test::terminalHazard(safeText(c.typed)), "");
    }
}

TEST(SafeText, AHugeValueIsCutOnACharacterBoundary) {
    const std::string fits(MAX_SHOWN_CHARACTERS, 'a');
    EXPECT_EQ(safeText(fits), fits);

    EXPECT_EQ(safeText(std::string(131000, 'a')), fits + "...");
    // Two bytes a character: the cut counts characters and never splits one.
    std::string umlauts;
    for (int i = 0; i < 5000; ++i) umlauts += "\xc3\xb6";
    const std::string shown = safeText(umlauts);
    EXPECT_EQ(shown, umlauts.substr(0, 2 * MAX_SHOWN_CHARACTERS) + "...");
    EXPECT_EQ(test::terminalHazard(shown), "");
    // Controls count as the characters they are shown as.
    EXPECT_EQ(safeText(std::string(131000, '\x1b')),
              std::string(MAX_SHOWN_CHARACTERS, '?') + "...");
}

}  // namespace
}  // namespace tw
