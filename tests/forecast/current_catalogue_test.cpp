// The bundled current stations as a whole: the busiest within the engine's list, every
// reference station's events well formed, events independent of the period asked, and the weak
// and odd stations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/current_constants.h"
#include "engine/shared_search.h"
#include "forecast/current_run.h"
#include "support/built_tables.h"
#include "support/current_runs.h"

namespace tw {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using test::bundledCurrents;
using test::utcMinute;

size_t countOf(const std::vector<CurrentEvent>& events, EventType type) {
    return static_cast<size_t>(std::count_if(
        events.begin(), events.end(), [type](const CurrentEvent& e) { return e.type == type; }));
}

TEST(CurrentRuns, TheBusiestStationsStayWellWithinTheEnginesList) {
    // A month's run at New York's busiest would find up to 278 of the list's 300 extremes; a half
    // month's finds at most about 170, the most of any station in 2027.
    int most = 0;
    for (const char* id : {"noaa/NYH1906", "noaa/BOS1124", "noaa/CFR1607"}) {
        const CurrentStation& s = bundledCurrents().station(id);
        const ReferenceConstants constants = currentConstants(bundledCurrents().data, s);
        PredictionPeriod year;
        year.from = utcMinute(2027, 1, 1);
        year.to = utcMinute(2028, 1, 1);
        for (const EngineChunk& chunk :
             CurrentTimeline::runsFor(year, constants, bundledCurrents().zones)) {
            const PredictionRequest r = currentRunRequest(chunk);
            auto state = std::make_unique<EngineState>();
            prepareCurrentRun(test::builtTables(), r, constants, *state);
            auto found = std::make_unique<TideEventList>();
            const int count =
                searchForTimeOffsets(test::builtTables(), *state, StationTimeOffsets{}, *found);
            EXPECT_LT(count, 200) << id << " " << chunk.start.month << "/" << chunk.start.day;
            most = std::max(most, count);
        }
    }
    EXPECT_GE(most, 150);
}

TEST(CurrentRuns, AnHourOfEqualHeightsLosesNoExtremum) {
    // In January 2027 the search at Harney Channel meets an hour whose two ends are equal and
    // fills its list walking on from there; what it found reaches past the run.
    const std::vector<CurrentEvent> events = test::currentEvents(
        bundledCurrents().station("noaa/PUG1722"), utcMinute(2027, 1, 1), utcMinute(2027, 2, 1));
    ASSERT_GT(events.size(), 200u);
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_LT(events[i].instant - events[i - 1].instant, hours(8))
            << date::format("%FT%R", events[i].instant);
    }
}

// Every reference station's July: sorted, each speed of its name's sign, and one slack of the
// right kind between two extremes on opposite sides.
TEST(CurrentRuns, EveryReferenceStationsEventsAreWellFormed) {
    size_t stations = 0;
    for (const CurrentStation& s : bundledCurrents().catalogue.stations) {
        if (!s.reference) continue;
        ++stations;
        const std::vector<CurrentEvent> events =
            test::currentEvents(s, utcMinute(2027, 7, 1), utcMinute(2027, 8, 1));
        ASSERT_GT(events.size(), 40u) << s.id;
        ASSERT_TRUE(std::is_sorted(
            events.begin(), events.end(),
            [](const CurrentEvent& a, const CurrentEvent& b) { return a.instant < b.instant; }))
            << s.id;
        const CurrentEvent* previous = nullptr;
        int slacks = 0;
        for (const CurrentEvent& e : events) {
            if (isSlackType(e.type)) {
                ++slacks;
                ASSERT_EQ(e.knots, 0.0);
                continue;
            }
            ASSERT_EQ(*e.knots > 0.0, isFloodType(e.type)) << s.id;
            if (previous) {
                const bool turned = isFloodType(previous->type) != isFloodType(e.type);
                ASSERT_EQ(slacks, turned ? 1 : 0)
                    << s.id << " " << date::format("%FT%R", e.instant);
            }
            previous = &e;
            slacks = 0;
        }
    }
    EXPECT_EQ(stations, 856u);
}

TEST(CurrentRuns, AnEventIsTheSameWhateverThePeriodAsked) {
    // A reference station across a half month's and a month's edge, and the subordinate whose
    // differences are largest (nine hours before its reference's events).
    for (const char* id : {"noaa/SFB1202", "noaa/PCT5861"}) {
        const CurrentStation& s = bundledCurrents().station(id);
        const std::vector<CurrentEvent> wide =
            test::currentEvents(s, utcMinute(2027, 6, 20), utcMinute(2027, 8, 10));
        for (const auto& [from, to] :
             {std::pair{utcMinute(2027, 7, 15, 22), utcMinute(2027, 7, 16, 9)},
              std::pair{utcMinute(2027, 6, 30, 12), utcMinute(2027, 7, 1, 12)},
              std::pair{utcMinute(2027, 7, 31, 0), utcMinute(2027, 8, 2, 0)}}) {
            std::vector<CurrentEvent> expected;
            for (const CurrentEvent& e : wide)
                if (e.instant >= from && e.instant < to) expected.push_back(e);
            const std::vector<CurrentEvent> narrow = test::currentEvents(s, from, to);
            ASSERT_EQ(narrow.size(), expected.size()) << id << " " << date::format("%F", from);
            ASSERT_FALSE(narrow.empty());
            for (size_t i = 0; i < narrow.size(); ++i) {
                EXPECT_EQ(narrow[i].type, expected[i].type);
                EXPECT_EQ(narrow[i].instant, expected[i].instant);
                EXPECT_EQ(narrow[i].knots, expected[i].knots);
            }
        }
    }
}

TEST(OddCurrents, AWeakStationADiurnalEntranceAndSameSignLulls) {
    const Instant from = utcMinute(2027, 7, 1), to = utcMinute(2027, 8, 1);
    // Under half a knot all month, and still a slack between each flood and ebb.
    const std::vector<CurrentEvent> weak =
        test::currentEvents(bundledCurrents().station("noaa/MIH0811"), from, to);
    for (const CurrentEvent& e : weak) {
        ASSERT_LT(std::fabs(*e.knots), 0.5);
    }
    EXPECT_GT(countOf(weak, EventType::SLACK_BEFORE_FLOOD), 50u);
    // Mobile Bay Entrance floods and ebbs about once a day.
    const std::vector<CurrentEvent> mobile =
        test::currentEvents(bundledCurrents().station("noaa/MOB1101"), from, to);
    EXPECT_GE(countOf(mobile, EventType::SLACK_BEFORE_FLOOD), 25u);
    EXPECT_LE(countOf(mobile, EventType::SLACK_BEFORE_FLOOD), 40u);
    // Glacier Bay's entrance ebbs far more than it floods (mean flow -1.24 kn): lulls in the
    // ebb between two maxima, with no slack.
    const std::vector<CurrentEvent> glacier =
        test::currentEvents(bundledCurrents().station("noaa/SEA1004"), from, to);
    const size_t lulls = countOf(glacier, EventType::MIN_EBB);
    EXPECT_GT(lulls, 30u);
    EXPECT_LT(countOf(glacier, EventType::SLACK_BEFORE_FLOOD), lulls);
    // Hell Gate's default bin and its bin 6 are two stations with their own constants.
    const CurrentStation& hellGate = bundledCurrents().station("noaa/NYH1924");
    const CurrentStation& bin6 = bundledCurrents().station("noaa/NYH1924@6");
    EXPECT_NE(hellGate.constantsStem, bin6.constantsStem);
    EXPECT_EQ(bin6.bin, "6");
    EXPECT_TRUE(hellGate.bin.empty());
    const std::vector<CurrentEvent> a = test::currentEvents(hellGate, from, from + hours(13));
    const std::vector<CurrentEvent> b = test::currentEvents(bin6, from, from + hours(13));
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(
        *std::max_element(a.begin(), a.end(),
                          [](const CurrentEvent& x, const CurrentEvent& y) {
                              return std::fabs(*x.knots) < std::fabs(*y.knots);
                          })
             ->knots,
        *std::max_element(b.begin(), b.end(), [](const CurrentEvent& x, const CurrentEvent& y) {
             return std::fabs(*x.knots) < std::fabs(*y.knots);
         })->knots);
}

}  // namespace
}  // namespace tw
