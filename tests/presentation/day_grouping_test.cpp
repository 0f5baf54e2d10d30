#include "presentation/day_grouping.h"

#include <gtest/gtest.h>

#include "presentation/presentation_fixture.h"

namespace tw::test {
namespace {

// Day counts from dayIndex 1 on, and the first event's time of each day as hour*100+minute.
struct Grouping {
    std::vector<int> counts;
    std::vector<int> firstTimes;
};

Grouping groupingOf(const TideEventList& events) {
    DayTable table;
    table.days[7].count = 3;  // left from an earlier prediction: emptied first
    groupEventsByDay(events, table);
    Grouping g;
    for (int d = 1; d <= MAX_DAY_INDEX && table.days[d].count > 0; ++d) {
        g.counts.push_back(table.days[d].count);
        g.firstTimes.push_back(table.days[d].slots[1].hour * 100 + table.days[d].slots[1].minute);
    }
    for (int d = 1; d <= MAX_DAY_INDEX; ++d) {
        if (d > static_cast<int>(g.counts.size())) {
            EXPECT_EQ(table.days[d].count, 0) << d;
        }
    }
    return g;
}

TEST(DayGrouping, DaysEndWhereTheHourFallsBack) {
    struct Case {
        const char* what;
        std::vector<PlannedEvent> events;
        std::vector<int> counts;
        std::vector<int> firstTimes;
    };
    const Case cases[] = {
        {"two events within one hour stay in one day",
         {{0, 5, 10, 1}, {0, 5, 50, 2}, {1, 1, 0, 1}},
         {2, 1},
         {510, 100}},
        {"0:20 after 23:40 starts a new day",
         {{0, 23, 40, 1}, {1, 0, 20, 2}, {1, 6, 0, 1}},
         {1, 2},
         {2340, 20}},
        {"the last event ends the last day", {{0, 3, 0, 1}, {0, 9, 0, 2}}, {2}, {300}},
        {"an empty list gives no day", {}, {}, {}},
        // A station about 2 h earlier than its reference: the first high water of the span
        // moves before the midnight that opens the day before the start date.
        {"events before the first midnight belong to no day",
         {{-1, 22, 57, 1},
          {0, 4, 10, 2},
          {0, 10, 20, 1},
          {1, 5, 0, 2},
          {1, 11, 0, 1},
          {2, 5, 40, 2}},
         {2, 2, 1},
         {410, 500, 540}},
        {"twelve events a day at most",
         {{0, 0, 5, 1},
          {0, 1, 0, 1},
          {0, 2, 0, 1},
          {0, 3, 0, 1},
          {0, 4, 0, 1},
          {0, 5, 0, 1},
          {0, 6, 0, 1},
          {0, 7, 0, 1},
          {0, 8, 0, 1},
          {0, 9, 0, 1},
          {0, 10, 0, 1},
          {0, 11, 0, 1},
          {0, 12, 0, 1},
          {0, 13, 0, 1},
          {1, 1, 0, 1}},
         {12, 1},
         {5, 100}},
    };
    for (const Case& c : cases) {
        Grouping g = groupingOf(makeEvents(c.events));
        EXPECT_EQ(g.counts, c.counts) << c.what;
        EXPECT_EQ(g.firstTimes, c.firstTimes) << c.what;
    }
}

TEST(DayGrouping, ThirtyFiveDaysAtMost) {
    std::vector<PlannedEvent> withFallBack;
    for (int d = 0; d < 40; ++d) {
        withFallBack.push_back({d, 2, 0, 1});
        withFallBack.push_back({d, 14, 0, 1});
    }
    Grouping g = groupingOf(makeEvents(withFallBack));
    EXPECT_EQ(g.counts, std::vector<int>(35, 2));
}

TEST_F(PresentationTest, ASubordinateStationTwoHoursEarlyKeepsItsDates) {
    // The first event at 22:57 of two days before the start must not become a day of its own,
    // or 15 July would show the events of the 14th.
    events = makeEvents({{-1, 22, 57, 3.0f},
                         {0, 5, 2, 0.5f},
                         {0, 11, 10, 3.5f},
                         {1, 5, 50, 0.4f},
                         {1, 12, 0, 3.6f},
                         {2, 6, 40, 0.3f},
                         {2, 13, 0, 3.7f},
                         {3, 7, 20, 0.2f},
                         {4, 1, 0, 0.1f}});
    runTable({});
    const auto& screen = backend.shownScreens.at(0);
    EXPECT_EQ(screen[4], "   15      5:50   +0.4     12: 0   +3.6");
    EXPECT_EQ(screen[5], "   16      6:40   +0.3     13: 0   +3.7");
    EXPECT_EQ(screen[6], "   17      7:20   +0.2");
}

}  // namespace
}  // namespace tw::test
