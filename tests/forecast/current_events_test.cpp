// A current station's events: the engine's extremes named by their sign with the slacks
// between, and a subordinate's made from its reference's by NOAA's differences, on constants
// built by hand where the case needs one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "forecast/current_differences.h"
#include "forecast/current_run.h"
#include "forecast/prediction_event.h"
#include "support/built_tables.h"
#include "support/current_runs.h"

namespace tw {
namespace {

using std::chrono::minutes;
using test::utcMinute;

constexpr size_t M2 = 34, M4 = 71;

// v = mean + cos(M2) + ratio cos(M4 - phase): with ratio above a quarter, a lull between two
// maxima of the same sign, at the flood's side with phase 180 and at the ebb's with 0.
ReferenceConstants lullConstants(int16_t m4Phase, int16_t meanFlow = 0) {
    ReferenceConstants c;
    c.meanLevel = meanFlow;
    c.secondHeaderValue = 0;  // UTC
    c.amplitudeCode[M2] = 1000;
    c.amplitudeCode[M4] = 400;
    c.phaseLagCode[M4] = m4Phase;
    return c;
}

std::vector<CurrentEvent> referenceEvents(const ReferenceConstants& constants, Instant from,
                                          Instant to) {
    PredictionPeriod span;
    span.from = from;
    span.to = to;
    CurrentStation station;
    CurrentSpan run(test::builtTables(), test::bundledCurrents().zones, station, constants, span);
    std::vector<CurrentEvent> events;
    for (const CurrentEvent& e : run.events())
        if (e.instant >= from && e.instant < to) events.push_back(e);
    return events;
}

size_t countOf(const std::vector<CurrentEvent>& events, EventType type) {
    return static_cast<size_t>(std::count_if(
        events.begin(), events.end(), [type](const CurrentEvent& e) { return e.type == type; }));
}

// Between two extremes on opposite sides of slack lies exactly one slack, of the right kind,
// and none between two on the same side; every speed has the sign of its name.
void expectSlacksBetweenOppositeExtremes(const std::vector<CurrentEvent>& events,
                                         const std::string& where) {
    const CurrentEvent* previous = nullptr;
    int slacks = 0;
    EventType slack = EventType::SLACK_BEFORE_FLOOD;
    for (const CurrentEvent& e : events) {
        if (isSlackType(e.type)) {
            ++slacks;
            slack = e.type;
            continue;
        }
        ASSERT_TRUE(e.knots) << where;
        if (isFloodType(e.type)) {
            ASSERT_GT(*e.knots, 0.0) << where;
        } else {
            ASSERT_LE(*e.knots, 0.0) << where;
        }
        if (previous) {
            const bool turned = isFloodType(previous->type) != isFloodType(e.type);
            ASSERT_EQ(slacks, turned ? 1 : 0)
                << where << " before " << date::format("%FT%R", e.instant);
            if (turned) {
                ASSERT_EQ(slack, isFloodType(e.type) ? EventType::SLACK_BEFORE_FLOOD
                                                     : EventType::SLACK_BEFORE_EBB)
                    << where;
            }
        }
        previous = &e;
        slacks = 0;
    }
}

TEST(CurrentExtremes, LullsBetweenMaximaOfOneSignAreMinimaOfThatSide) {
    const Instant from = utcMinute(2027, 7, 1), to = utcMinute(2027, 7, 4);
    // The flood's lull: max flood, min flood, max flood, slack, max ebb, slack.
    const std::vector<CurrentEvent> flood = referenceEvents(lullConstants(1800), from, to);
    EXPECT_GE(countOf(flood, EventType::MIN_FLOOD), 5u);
    EXPECT_EQ(countOf(flood, EventType::MIN_EBB), 0u);
    // Each lull between two maxima of the flood, with no slack in between.
    for (size_t i = 1; i + 1 < flood.size(); ++i) {
        if (flood[i].type != EventType::MIN_FLOOD) continue;
        EXPECT_EQ(flood[i - 1].type, EventType::MAX_FLOOD);
        EXPECT_EQ(flood[i + 1].type, EventType::MAX_FLOOD);
    }
    expectSlacksBetweenOppositeExtremes(flood, "flood lulls");
    for (const CurrentEvent& e : flood)
        if (e.type == EventType::MIN_FLOOD) {
            EXPECT_NEAR(*e.knots, 0.6, 0.05);
        }
    // The ebb's: the same shape turned over.
    const std::vector<CurrentEvent> ebb = referenceEvents(lullConstants(0), from, to);
    EXPECT_GE(countOf(ebb, EventType::MIN_EBB), 5u);
    EXPECT_EQ(countOf(ebb, EventType::MIN_FLOOD), 0u);
    expectSlacksBetweenOppositeExtremes(ebb, "ebb lulls");
    for (const CurrentEvent& e : ebb)
        if (e.type == EventType::MIN_EBB) {
            EXPECT_NEAR(*e.knots, -0.6, 0.05);
        }
}

TEST(CurrentExtremes, AMeanFlowBeyondTheTideLeavesNoSlack) {
    // Ebbing all the time: maxima and minima of the ebb and no slack at all.
    const std::vector<CurrentEvent> events =
        referenceEvents(lullConstants(1800, -2000), utcMinute(2027, 7, 1), utcMinute(2027, 7, 3));
    ASSERT_FALSE(events.empty());
    for (const CurrentEvent& e : events)
        EXPECT_TRUE(isEbbType(e.type)) << eventTypeInfo(e.type).name;
    EXPECT_GT(countOf(events, EventType::MIN_EBB), 2u);
}

TEST(CurrentExtremes, SlackIsTheMinuteNearestTheZeroCrossing) {
    const test::BundledCurrents& bundled = test::bundledCurrents();
    const CurrentStation& station = bundled.station("noaa/SFB1202");
    const ReferenceConstants constants = currentConstants(bundled.data, station);
    PredictionPeriod span;
    span.from = utcMinute(2027, 7, 14);
    span.to = utcMinute(2027, 7, 17);
    CurrentTimeline timeline(test::builtTables(), constants,
                             CurrentTimeline::runsFor(span, constants, bundled.zones));
    int slacks = 0;
    for (const CurrentEvent& e : timeline.events()) {
        if (!isSlackType(e.type) || e.instant < span.from || e.instant >= span.to) continue;
        ++slacks;
        const float before = timeline.knotsAt(e.instant - minutes(1));
        const float at = timeline.knotsAt(e.instant);
        const float after = timeline.knotsAt(e.instant + minutes(1));
        const bool rising = e.type == EventType::SLACK_BEFORE_FLOOD;
        // The crossing lies on one side or the other of the minute, never beyond a neighbour.
        EXPECT_TRUE(rising ? (before <= 0 && after > 0) : (before > 0 && after <= 0))
            << date::format("%FT%R", e.instant);
        EXPECT_LE(std::fabs(at), std::max(std::fabs(before), std::fabs(after)));
    }
    EXPECT_GE(slacks, 11);
}

// SFB1202's reference events and a subordinate of it with the differences given.
struct SubordinateCase {
    CurrentDifferences differences;
    std::vector<CurrentEvent> reference, subordinate;
};

SubordinateCase subordinateOfGoldenGate(const CurrentDifferences& d) {
    const test::BundledCurrents& bundled = test::bundledCurrents();
    CurrentStation station = bundled.station("noaa/SFB1202");
    const ReferenceConstants constants = currentConstants(bundled.data, station);
    PredictionPeriod span;
    span.from = utcMinute(2027, 7, 14);
    span.to = utcMinute(2027, 7, 17);
    SubordinateCase c{d, {}, {}};
    CurrentSpan reference(test::builtTables(), bundled.zones, station, constants, span);
    c.reference = reference.events();
    station.reference = false;
    station.differences = d;
    CurrentSpan subordinate(test::builtTables(), bundled.zones, station, constants, span);
    c.subordinate = subordinate.events();
    return c;
}

TEST(SubordinateCurrents, EachEventTakesItsOwnDifferenceAndTheListIsSortedAfter) {
    // Slack before ebb three hours later and maximum ebb two hours earlier: the maximum ebb now
    // comes before the slack that opens it.
    CurrentDifferences d;
    d.slackBeforeFlood = 15;
    d.floodTime = -30;
    d.slackBeforeEbb = 180;
    d.ebbTime = -120;
    d.floodSpeedRatio = 0.8;
    d.ebbSpeedRatio = 1.1;
    const SubordinateCase c = subordinateOfGoldenGate(d);
    ASSERT_EQ(c.subordinate.size(), c.reference.size());
    ASSERT_TRUE(std::is_sorted(
        c.subordinate.begin(), c.subordinate.end(),
        [](const CurrentEvent& a, const CurrentEvent& b) { return a.instant < b.instant; }));
    // Every reference event is there once, moved by its type's difference.
    for (const CurrentEvent& r : c.reference) {
        const int shift = r.type == EventType::SLACK_BEFORE_FLOOD ? 15
                          : r.type == EventType::SLACK_BEFORE_EBB ? 180
                          : isFloodType(r.type)                   ? -30
                                                                  : -120;
        const auto moved =
            std::find_if(c.subordinate.begin(), c.subordinate.end(), [&](const CurrentEvent& s) {
                return s.type == r.type && s.instant == r.instant + minutes(shift);
            });
        ASSERT_NE(moved, c.subordinate.end()) << date::format("%FT%R", r.instant);
        if (!isSlackType(r.type)) {
            EXPECT_DOUBLE_EQ(*moved->knots, *r.knots * (isFloodType(r.type) ? 0.8 : 1.1));
        } else {
            EXPECT_EQ(*moved->knots, 0.0);
        }
    }
    // The order changed: some maximum ebb now precedes the slack before ebb it followed.
    bool reordered = false;
    for (size_t i = 1; i < c.subordinate.size(); ++i)
        reordered = reordered || (c.subordinate[i - 1].type == EventType::MAX_EBB &&
                                  c.subordinate[i].type == EventType::SLACK_BEFORE_EBB);
    EXPECT_TRUE(reordered);
}

TEST(SubordinateCurrents, ARatioOfZeroLeavesTheSpeedUnknownAndTheTimesAsThey) {
    CurrentDifferences d;
    d.floodSpeedRatio = 0.0;
    d.ebbSpeedRatio = 0.5;
    const SubordinateCase c = subordinateOfGoldenGate(d);
    ASSERT_EQ(c.subordinate.size(), c.reference.size());
    for (size_t i = 0; i < c.subordinate.size(); ++i) {
        const CurrentEvent& s = c.subordinate[i];
        EXPECT_EQ(s.instant, c.reference[i].instant);
        if (isFloodType(s.type)) {
            EXPECT_FALSE(s.knots);
        }
        if (isEbbType(s.type)) {
            EXPECT_DOUBLE_EQ(*s.knots, *c.reference[i].knots * 0.5);
        }
        if (isSlackType(s.type)) {
            EXPECT_EQ(s.knots, 0.0);
        }
    }
}

TEST(SubordinateCurrents, MinimaTakeTheDifferenceAndRatioOfTheirSidesMaxima) {
    const std::vector<CurrentEvent> reference{
        {EventType::MAX_FLOOD, utcMinute(2027, 7, 1, 1), 2.0},
        {EventType::MIN_FLOOD, utcMinute(2027, 7, 1, 3), 0.5},
        {EventType::MAX_FLOOD, utcMinute(2027, 7, 1, 5), 2.2},
        {EventType::SLACK_BEFORE_EBB, utcMinute(2027, 7, 1, 7), 0.0},
        {EventType::MAX_EBB, utcMinute(2027, 7, 1, 9), -2.0},
        {EventType::MIN_EBB, utcMinute(2027, 7, 1, 11), -0.4},
        {EventType::MAX_EBB, utcMinute(2027, 7, 1, 13), -1.8},
    };
    CurrentDifferences d;
    d.slackBeforeEbb = 7;
    d.floodTime = 10;
    d.ebbTime = -20;
    d.floodSpeedRatio = 0.5;
    d.ebbSpeedRatio = 2.0;
    const std::vector<CurrentEvent> s = subordinateEvents(reference, d);
    ASSERT_EQ(s.size(), reference.size());
    EXPECT_EQ(s[1].type, EventType::MIN_FLOOD);
    EXPECT_EQ(s[1].instant, utcMinute(2027, 7, 1, 3, 10));
    EXPECT_DOUBLE_EQ(*s[1].knots, 0.25);
    EXPECT_EQ(s[5].type, EventType::MIN_EBB);
    EXPECT_EQ(s[5].instant, utcMinute(2027, 7, 1, 10, 40));
    EXPECT_DOUBLE_EQ(*s[5].knots, -0.8);
    EXPECT_EQ(s[3].instant, utcMinute(2027, 7, 1, 7, 7));
}

TEST(SubordinateCurrents, AReferenceWithABinAndOneInAnotherZone) {
    const test::BundledCurrents& bundled = test::bundledCurrents();
    const Instant from = utcMinute(2027, 7, 14), to = utcMinute(2027, 7, 16);
    // Eastport follows Estes Head's bin 11, at the same times, 1.2 times as fast.
    const CurrentStation& eastport = bundled.station("noaa/ACT0091");
    ASSERT_EQ(eastport.referenceId, "noaa/EPT0003@11");
    const std::vector<CurrentEvent> ours = test::currentEvents(eastport, from, to);
    const std::vector<CurrentEvent> bin11 =
        test::currentEvents(bundled.station("noaa/EPT0003@11"), from, to);
    const std::vector<CurrentEvent> defaultBin =
        test::currentEvents(bundled.station("noaa/EPT0003"), from, to);
    ASSERT_EQ(ours.size(), bin11.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].instant, bin11[i].instant);
        EXPECT_DOUBLE_EQ(*ours[i].knots, *bin11[i].knots * 1.2);
    }
    // The bins are stations of their own, with other constants.
    const auto strength = [](const std::vector<CurrentEvent>& events) {
        double sum = 0.0;
        for (const CurrentEvent& e : events) sum += std::fabs(*e.knots);
        return sum;
    };
    EXPECT_GT(std::fabs(strength(bin11) - strength(defaultBin)), 0.1);
    // Off Mazatlan's zone (UTC-7, no daylight saving) from a reference in Los Angeles' (UTC-8):
    // the differences are intervals of time, the same in every zone.
    const CurrentStation& mazatlan = bundled.station("noaa/PCT0016");
    const CurrentStation& reference = bundled.station(mazatlan.referenceId);
    ASSERT_NE(mazatlan.standardOffsetMinutes, reference.standardOffsetMinutes);
    const std::vector<CurrentEvent> sub = test::currentEvents(mazatlan, from, to);
    const std::vector<CurrentEvent> ref =
        test::currentEvents(reference, from - std::chrono::days(1), to + std::chrono::days(1));
    ASSERT_FALSE(sub.empty());
    for (const CurrentEvent& e : sub) {
        const EventType t = e.type;
        const CurrentDifferences& d = mazatlan.differences;
        const int shift = t == EventType::SLACK_BEFORE_FLOOD ? d.slackBeforeFlood
                          : t == EventType::SLACK_BEFORE_EBB ? d.slackBeforeEbb
                          : isFloodType(t)                   ? d.floodTime
                                                             : d.ebbTime;
        EXPECT_TRUE(std::any_of(ref.begin(), ref.end(), [&](const CurrentEvent& r) {
            return r.type == t && r.instant + minutes(shift) == e.instant;
        })) << date::format("%FT%R", e.instant);
    }
}

}  // namespace
}  // namespace tw
