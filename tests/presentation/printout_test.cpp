#include "presentation/printout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "presentation/presentation_fixture.h"

namespace tw::test {
namespace {

const std::string HEADS =
    "   Day      Time  Height      Time  Height      Time  Height      Time  Height";
const std::string REGULAR_EVENTS =
    "       3:10   +4.1       9:20   -0.3      15:30   +5.2      21:40   +0.8";

std::string dayLine(int day) {
    return (day < 10 ? "    " : "   ") + std::to_string(day) + REGULAR_EVENTS;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> heading(const std::string& monthYear) {
    std::string line3 = " " + monthYear + " ";
    line3 += std::string(50 - line3.size(), ' ') + "All heights are in ft";
    return {"         (4) San Francisco Bay: Test Harbor", "", line3, "", HEADS, ""};
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PrintoutTest : public PresentationTest {
  protected:
    std::vector<std::string> printedLines() {
        EXPECT_TRUE(printPredictionTable(console.printer(), context()));
        return splitLines(printerFileText());
    }
};

TEST_F(PrintoutTest, WritesTheHeadingAndTheRequestedDaysOnly) {
    EXPECT_EQ(printedLines(),
              concat(heading("July 2027"), {dayLine(15), dayLine(16), dayLine(17)}));
}

TEST_F(PrintoutTest, MonthAndYearTitlesFollowTheLastDayOfTheMonth) {
    struct Case {
        int day, month, year, days;
        std::string monthYear;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {30, 6, 2027, 2, "June 2027", {dayLine(30), "", " July", dayLine(1)}},
        {31,
         12,
         2027,
         2,
         "December 2027",
         {dayLine(31), "", "  2028 ", "", " January", dayLine(1)}},
        {28, 2, 2028, 2, "February 2028", {dayLine(28), dayLine(29)}},
        // The title of a start day beyond its month's length comes right after the heading.
        {31, 4, 2027, 2, "April 2027", {"", " May", dayLine(1), dayLine(2)}},
        // The month title after the last requested day is never written.
        {30, 6, 2027, 1, "June 2027", {dayLine(30)}},
    };
    for (const Case& c : cases) {
        setPeriod(c.day, c.month, c.year, c.days);
        std::filesystem::remove(printerPath);
        EXPECT_EQ(printedLines(), concat(heading(c.monthYear), c.lines))
            << c.day << "." << c.month << "." << c.year;
    }
}

TEST_F(PrintoutTest, MidnightEventsMissingDataAndManyEventsKeepTheirColumns) {
    events = makeEvents({{0, 22, 0, 1.0f},
                         {1, 0, 0, 2.5f},
                         {1, 4, MISSING_TIME_MINUTE, 3.0f},
                         {1, 9, 5, MISSING_HEIGHT},
                         {1, 12, 30, -0.3f},
                         {1, 15, 0, 1.0f},
                         {1, 17, 0, 2.0f},
                         {1, 19, 0, 3.0f},
                         {1, 21, 0, 4.0f},
                         {1, 23, 0, 5.0f},
                         {2, 3, 0, 1.0f}});
    request.numberOfDays = 2;
    std::vector<std::string> lines = printedLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6],
              "   15       0: 0   +2.5      --:--   +3.0       9: 5  ---.-      12:30   -0.3");
    // The second line takes the fifth and every later event.
    EXPECT_EQ(lines[7],
              "           15: 0   +1.0      17: 0   +2.0      19: 0   +3.0      21: 0   +4.0"
              "      23: 0   +5.0");
    EXPECT_EQ(lines[8], "   16       3: 0   +1.0");
}

TEST_F(PrintoutTest, EveryPieceIsOneOpenThatAppends) {
    {
        std::ofstream earlier(printerPath);
        earlier << "earlier job\n";
    }
    setPeriod(30, 6, 2027, 2);
    std::vector<std::string> pieces = buildPrintout(context());
    ASSERT_EQ(pieces.size(), 3u);  // heading, 30 June with the July title, 1 July
    EXPECT_EQ(splitLines(pieces[1]), (std::vector<std::string>{dayLine(30), "", " July"}));
    std::vector<std::string> lines = printedLines();
    EXPECT_EQ(lines.front(), "earlier job");
    EXPECT_EQ(lines.size(), 1u + 6u + 4u);
}

TEST_F(PrintoutTest, PressingPTwicePrintsTwoCompleteListings) {
    runTable({"P", "p"});
    std::vector<std::string> once =
        concat(heading("July 2027"), {dayLine(15), dayLine(16), dayLine(17)});
    EXPECT_EQ(splitLines(printerFileText()), concat(once, once));
    // The screen stays as it was.
    ASSERT_EQ(backend.shownScreens.size(), 3u);
    EXPECT_EQ(backend.shownScreens[2], backend.shownScreens[0]);
}

TEST_F(PrintoutTest, AnUnwritableDestinationIsReported) {
    Printer printer((dir.path() / "missing" / "lpt1.txt").string());
    EXPECT_FALSE(printPredictionTable(printer, context()));
}

}  // namespace
}  // namespace tw::test
