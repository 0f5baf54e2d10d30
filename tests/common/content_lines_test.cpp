// Calendar lines folded anew: at most 75 octets a line, a fold a CRLF and a space that parts no
// character, after a space, ':' or ';' where the piece has one; every fold of the text given,
// right or wrong, undone first.
#include "common/content_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tw {
namespace {

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(ContentLines, FoldsOnATableOfLines) {
    const std::string a70 = repeated("a", 70);
    const struct {
        std::string given;
        std::string folded;
    } cases[] = {
        {"BEGIN:VEVENT\r\nEND:VEVENT\r\n", "BEGIN:VEVENT\r\nEND:VEVENT\r\n"},
        {"UID:" + a70 + "\r\n", "UID:" + a70 + "\r\n"},  // 74 octets: whole
        {"UID:" + a70 + "b\r\n", "UID:\r\n " + a70 + "b\r\n"},
        // No place to fold at: 74 octets a piece.
        {"X-A:" + repeated("a", 146) + "\r\n",
         "X-A:\r\n " + repeated("a", 74) + "\r\n " + repeated("a", 72) + "\r\n"},
        {"X-A" + repeated("a", 150) + "\r\n", "X-A" + repeated("a", 71) + "\r\n " +
                                                  repeated("a", 74) + "\r\n " + repeated("a", 5) +
                                                  "\r\n"},
        // After the last space within the piece.
        {"DESCRIPTION:Low water at Alicante I (12/4\\, ticon/alicante_i-ali-esp-da_mm): 0.4 ft "
         "above LAT\\, 01:01 CET (UTC+01:00).\r\n",
         "DESCRIPTION:Low water at Alicante I (12/4\\, \r\n ticon/alicante_i-ali-esp-da_mm): 0.4 "
         "ft above LAT\\, 01:01 CET (UTC+01:00).\r\n"},
        // Two-octet characters from the second octet on: the fold goes back to a whole one.
        {"X-Ba" + repeated("é", 40) + "\r\n",
         "X-Ba" + repeated("é", 35) + "\r\n " + repeated("é", 5) + "\r\n"},
        {"X-B" + repeated("é", 40) + "\r\n",
         "X-B" + repeated("é", 35) + "\r\n " + repeated("é", 5) + "\r\n"},
        {"X-B" + repeated("€", 30) + "\r\n",
         "X-B" + repeated("€", 23) + "\r\n " + repeated("€", 7) + "\r\n"},
        // Folded between the CR and the LF of a line that just fills its last piece.
        {"UID:\r\n " + repeated("u", 73) + "\r\r\n \nDTSTAMP:20270101T000000Z\r\n",
         "UID:\r\n " + repeated("u", 73) + "\r\nDTSTAMP:20270101T000000Z\r\n"},
        // A fold that carries nothing, and one with a tab.
        {"UID:\r\n " + repeated("u", 74) + "\r\n \r\nTRANSP:OPAQUE\r\n",
         "UID:\r\n " + repeated("u", 74) + "\r\nTRANSP:OPAQUE\r\n"},
        {"SUMMARY:High\r\n\twater\r\n", "SUMMARY:Highwater\r\n"},
        // The last line without its line break gets one.
        {"END:VCALENDAR", "END:VCALENDAR\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(refoldContentLines(c.given), c.folded) << c.given;
}

// Random lines of letters, places to fold at and characters of two to four octets: undoing the
// folds gives each back, no line holds more than 75 octets, and each fold is a space followed
// by text that starts with a whole character.
TEST(ContentLines, RandomLinesFoldBackToThemselves) {
    std::mt19937 random(20270101);
    const std::string parts[] = {"a", "b", " ", ":", ";", "\\,", "é", "€", "𝄞", "Z"};
    for (int n = 0; n < 3000; ++n) {
        std::string line = "X-T:";
        const int length = static_cast<int>(random() % 400);
        for (int i = 0; i < length; ++i) {
            // Mostly letters, so that many pieces hold no place to fold at.
            const unsigned pick = random() % 40;
            line += parts[pick < 10 ? pick : pick % 2];
        }
        const std::string folded = refoldContentLines(line + "\r\n");
        std::string back;
        for (size_t at = 0, end = 0; at < folded.size(); at = end + 2) {
            end = folded.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            const std::string piece = folded.substr(at, end - at);
            ASSERT_LE(piece.size(), 75u) << line;
            ASSERT_EQ(piece.find_first_of("\r\n"), std::string::npos) << line;
            if (at == 0) {
                back += piece;
                continue;
            }
            ASSERT_GE(piece.size(), 2u) << line;
            ASSERT_EQ(piece[0], ' ') << line;
            ASSERT_NE(static_cast<unsigned char>(piece[1]) & 0xC0, 0x80) << line;
            back += piece.substr(1);
        }
        ASSERT_EQ(back, line);
    }
}

}  // namespace
}  // namespace tw
