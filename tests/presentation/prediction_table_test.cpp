#include <gtest/gtest.h>

#include "presentation/presentation_fixture.h"
#include "presentation/table_drawing.h"

namespace tw::test {
namespace {

const std::string HEADS =
    "   Day     Time  Height     Time  Height     Time  Height     Time  Height";
const std::string FOOTER =
    "  Use <PgUp>/<PgDn> keys to scroll, <G> for graphic, <P> to print, <X> to exit.";
const std::string REGULAR_EVENTS =
    "      3:10   +4.1      9:20   -0.3     15:30   +5.2     21:40   +0.8";

std::string dayRow(int day) {
    return (day < 10 ? "    " : "   ") + std::to_string(day) + REGULAR_EVENTS;
}

using TableTest = PresentationTest;

TEST_F(TableTest, OnePageTableShowsTheRequestedDaysOnly) {
    runTable({});
    const std::vector<std::string>& screen = backend.shownScreens.at(0);
    std::vector<std::string> expected(25);
    expected[0] = " July 2027         Test Harbor                        All heights are in ft";
    expected[2] = HEADS;
    expected[4] = dayRow(15);
    expected[5] = dayRow(16);
    expected[6] = dayRow(17);
    expected[22] = FOOTER;
    EXPECT_EQ(screen, expected);
    EXPECT_EQ(state.lastPage, 0);
    EXPECT_FLOAT_EQ(state.maxHeight, 5.2f);
    EXPECT_FALSE(state.missingDataShown);
}

TEST_F(TableTest, ThirtyOneDaysFillTwoPagesAndThePageKeysStopAtTheEnds) {
    setPeriod(1, 7, 2027, 31);
    runTable({pgDn(), pgDn(), pgUp(), pgUp()});
    ASSERT_EQ(backend.shownScreens.size(), 5u);
    const auto& page0 = backend.shownScreens[0];
    const auto& page1 = backend.shownScreens[1];
    for (int d = 1; d <= 16; ++d) EXPECT_EQ(page0[3 + d], dayRow(d)) << d;
    EXPECT_EQ(page0[20], "");
    EXPECT_EQ(page0[22], FOOTER);
    EXPECT_EQ(page1[0].substr(0, 10), " July 2027");
    for (int d = 17; d <= 31; ++d) EXPECT_EQ(page1[4 + d - 17], dayRow(d)) << d;
    EXPECT_EQ(page1[22], FOOTER);
    EXPECT_EQ(backend.shownScreens[2], page1);  // PgDn stops at the last page
    EXPECT_EQ(backend.shownScreens[3], page0);
    EXPECT_EQ(backend.shownScreens[4], page0);  // PgUp stops at page 0
    EXPECT_EQ(state.lastPage, 1);
}

TEST_F(TableTest, PageKeysOnAOnePageTableChangeNothing) {
    runTable({pgDn(), pgUp()});
    ASSERT_EQ(backend.shownScreens.size(), 3u);
    EXPECT_EQ(backend.shownScreens[1], backend.shownScreens[0]);
    EXPECT_EQ(backend.shownScreens[2], backend.shownScreens[0]);
}

TEST_F(TableTest, MonthAndYearChangesPrintTheirTitles) {
    struct Case {
        int day, month, year;
        std::vector<std::string> rows;  // from row 5
    };
    const Case cases[] = {
        {30, 6, 2027, {dayRow(30), "", " July", dayRow(1), dayRow(2)}},
        {31, 12, 2027, {dayRow(31), "", " January 2028", dayRow(1), dayRow(2)}},
        // Leap year: February has 29 days.
        {28, 2, 2028, {dayRow(28), dayRow(29), "", " March", dayRow(1)}},
        {28, 2, 2027, {dayRow(28), "", " March", dayRow(1), dayRow(2)}},
        // A start day beyond its month's length opens with the next month's title.
        {31, 4, 2027, {"", " May", dayRow(1), dayRow(2), dayRow(3)}},
    };
    for (const Case& c : cases) {
        setPeriod(c.day, c.month, c.year, 3);
        backend.shownScreens.clear();
        runTable({});
        const auto& screen = backend.shownScreens.at(0);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(screen[4 + i], c.rows[i]) << c.day << "." << c.month << "." << c.year;
        }
        EXPECT_EQ(screen[4 + c.rows.size()], "") << c.day << "." << c.month << "." << c.year;
    }
}

TEST_F(TableTest, AMonthChangeOnAFullPageOpensTheNextPageWithTheNewMonth) {
    // Sixteen July days fill rows 5-20; the empty line lands on row 21, so August starts
    // the next page, whose header already names it.
    setPeriod(16, 7, 2027, 18);
    runTable({pgDn()});
    const auto& page0 = backend.shownScreens.at(0);
    const auto& page1 = backend.shownScreens.at(1);
    EXPECT_EQ(page0[19], dayRow(31));
    EXPECT_EQ(page0[20], "");
    EXPECT_EQ(page0[22], FOOTER);
    EXPECT_EQ(page1[0].substr(0, 12), " August 2027");
    EXPECT_EQ(page1[4], " August");
    EXPECT_EQ(page1[5], dayRow(1));
    EXPECT_EQ(page1[6], dayRow(2));
}

TEST_F(TableTest, AYearChangeShowsTheNewYearInLaterPageHeaders) {
    setPeriod(20, 12, 2027, 31);
    runTable({pgDn()});
    const auto& page0 = backend.shownScreens.at(0);
    const auto& page1 = backend.shownScreens.at(1);
    EXPECT_EQ(page0[0].substr(0, 14), " December 2027");
    EXPECT_EQ(page0[4], dayRow(20));
    EXPECT_EQ(page0[15], dayRow(31));
    EXPECT_EQ(page0[16], "");
    EXPECT_EQ(page0[17], " January 2028");
    EXPECT_EQ(page0[18], dayRow(1));
    EXPECT_EQ(page1[0].substr(0, 13), " January 2028");
}

TEST_F(TableTest, AYearTitleNeverLandsUnderTheFooter) {
    // 31 December is the sixteenth day and has a fifth event: its second line is row 21, the
    // empty line row 22, so "January 2028" would fall on the footer's row.
    setPeriod(16, 12, 2027, 18);
    std::vector<PlannedEvent> planned;
    for (int d = 0; d <= 20; ++d) {
        planned.push_back({d, 3, 10, 4.1f});
        planned.push_back({d, 9, 20, -0.3f});
        planned.push_back({d, 15, 30, 5.2f});
        planned.push_back({d, 21, 40, 0.8f});
        if (d == 16) planned.push_back({d, 23, 50, 1.0f});
    }
    events = makeEvents(planned);
    runTable({pgDn()});
    const auto& page0 = backend.shownScreens.at(0);
    const auto& page1 = backend.shownScreens.at(1);
    EXPECT_EQ(page0[19], dayRow(31));
    EXPECT_EQ(page0[20], "          23:50   +1.0");
    EXPECT_EQ(page0[21], "");
    EXPECT_EQ(page0[22], FOOTER);
    EXPECT_EQ(page1[0].substr(0, 13), " January 2028");
    EXPECT_EQ(page1[4], " January 2028");
    EXPECT_EQ(page1[5], dayRow(1));
    EXPECT_EQ(page1[6], dayRow(2));
}

TEST_F(TableTest, FiveEventsContinueUnderTheFirstAndThreeEndTheLine) {
    events = makeEvents({{0, 23, 0, 1.0f},
                         {1, 0, 20, 1.5f},
                         {1, 5, 10, 2.0f},
                         {1, 5, 50, 3.0f},
                         {1, 12, 0, 4.0f},
                         {1, 18, 5, -12.4f},
                         {2, 0, 0, 12.4f},
                         {2, 9, 5, 0.0f},
                         {2, 23, 40, -0.3f},
                         {3, 1, 0, 1.0f}});
    runTable({});
    const auto& screen = backend.shownScreens.at(0);
    EXPECT_EQ(screen[4],
              "   15      0:20   +1.5      5:10   +2.0      5:50   +3.0     12: 0   +4.0");
    EXPECT_EQ(screen[5], "          18: 5  -12.4");
    EXPECT_EQ(screen[6], "   16      0: 0  +12.4      9: 5   +0.0     23:40   -0.3");
    EXPECT_EQ(screen[7], "   17      1: 0   +1.0");
    EXPECT_FLOAT_EQ(state.maxHeight, 12.4f);
}

TEST_F(TableTest, MissingTimesAndHeightsShowDashesAndAreRemembered) {
    events = makeEvents({{0, 9, 0, 1.0f},
                         {1, 3, MISSING_TIME_MINUTE, 4.1f},
                         {1, 9, 20, MISSING_HEIGHT},
                         {2, 3, 10, 2.0f},
                         {3, 3, 10, 2.0f}});
    runTable({});
    const auto& screen = backend.shownScreens.at(0);
    EXPECT_EQ(screen[4], "   15     --:--   +4.1      9:20  ---.-");
    EXPECT_TRUE(state.missingDataShown);
    EXPECT_FLOAT_EQ(state.maxHeight, 4.1f);
}

TEST_F(TableTest, AnEventListEndingEarlyStillFinishesTheTable) {
    // An earlier, longer prediction left two pages; this one's list stops after the first day.
    setPeriod(1, 7, 2027, 31);
    runTable({});
    events = makeEvents({{0, 9, 0, 1.0f}, {1, 3, 10, 4.1f}});
    request.numberOfDays = 3;
    backend.shownScreens.clear();
    runTable({pgDn()});
    const auto& screen = backend.shownScreens.at(0);
    EXPECT_EQ(screen[4], "    1      3:10   +4.1");
    EXPECT_EQ(screen[5], "    2");
    EXPECT_EQ(screen[6], "    3");
    EXPECT_EQ(screen[22], FOOTER);
    EXPECT_EQ(state.lastPage, 0);
    EXPECT_EQ(backend.shownScreens.at(1), screen);
}

TEST_F(TableTest, ALongStationNamePushesTheUnitToTheNextRow) {
    stationName = "Very Long Station Name Reaching Col 55";
    runTable({});
    const auto& screen = backend.shownScreens.at(0);
    EXPECT_EQ(screen[0], " July 2027         " + stationName);
    EXPECT_EQ(screen[1], std::string(54, ' ') + "All heights are in ft");
}

TEST_F(TableTest, MaxHeightStartsAfreshForEveryPrediction) {
    events = makeEvents({{0, 9, 0, 1.0f}, {1, 3, 10, 30.0f}, {2, 3, 10, 1.0f}, {3, 3, 10, 1.0f}});
    runTable({});
    EXPECT_FLOAT_EQ(state.maxHeight, 30.0f);
    events = regularEvents(3);
    runTable({});
    EXPECT_FLOAT_EQ(state.maxHeight, 5.2f);
}

TEST_F(TableTest, LowerCaseKeysActLikeCapitalsAndOtherKeysAreIgnored) {
    backend.keys = {"q", "g", "r", "p", "x"};
    showPredictionTable(console, context(), state);
    EXPECT_TRUE(backend.keys.empty());
    const std::vector<ScreenMode> modes = {ScreenMode::TEXT, ScreenMode::TEXT,
                                           ScreenMode::GRAPHICS_640x480, ScreenMode::TEXT,
                                           ScreenMode::TEXT};
    EXPECT_EQ(backend.shownModes, modes);
    EXPECT_EQ(backend.shownScreens[1], backend.shownScreens[0]);
    EXPECT_EQ(backend.shownScreens[3], backend.shownScreens[0]);
    EXPECT_EQ(backend.shownScreens[4], backend.shownScreens[0]);
    EXPECT_NE(printerFileText().find("Test Harbor"), std::string::npos);
}

TEST_F(TableTest, GraphAndBackRedrawsTheTableFromPageZero) {
    setPeriod(1, 7, 2027, 31);
    runTable({pgDn(), "G", "R"});
    ASSERT_EQ(backend.shownScreens.size(), 4u);
    EXPECT_EQ(backend.shownScreens[3], backend.shownScreens[0]);
    EXPECT_EQ(state.visiblePage, 0);
    EXPECT_EQ(state.lastPage, 1);
}

TEST_F(TableTest, APrinterThatCannotBeOpenedGivesAOneLineMessage) {
    Console broken(backend, (dir.path() / "no" / "such" / "dir" / "lpt1.txt").string());
    backend.keys = {"P", "X"};
    showPredictionTable(broken, context(), state);
    ASSERT_EQ(backend.shownScreens.size(), 2u);
    auto before = backend.shownScreens[0];
    auto after = backend.shownScreens[1];
    EXPECT_EQ(after[24].rfind("The printout could not be written to ", 0), 0u) << after[24];
    after[24] = "";
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace tw::test
