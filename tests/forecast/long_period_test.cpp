// Periods longer than the engine holds: runs of a month each, joined.
#include <gtest/gtest.h>

#include "forecast/tide_timeline.h"
#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// Checks that a long forecast equals its parts joined. Two tests run the predict command and work
// on its csv rows: a year against twelve separate months, then the limits on start, days and end.
// The last test calls joinChunkEvents directly with hand-made events, because there the exact
// minute on either side of a join matters.
struct Row {
    std::string time, type, height;
    bool operator==(const Row&) const = default;
};

// gtest prints a failing Row through this operator; without it a mismatch would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << r.time << " " << r.type << " " << r.height;
}

// A failed run is noted with EXPECT because ASSERT returns no value and would not compile here.
std::vector<Row> rows(std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "csv"});
    const test::ChildResult r = test::predict(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Row> out;
    for (const test::CsvRow& row : test::csvRows(r.out))
        out.push_back({row.at("time"), row.at("type"), row.at("height")});
    return out;
}

TEST(LongPeriod, AYearInOneCallIsTheTwelveMonthsEventForEvent) {
    // 2027 is not a leap year, so these add up to the 365 days of the year's run.
    const char* lastDays[] = {"31", "28", "31", "30", "31", "30",
                              "31", "31", "30", "31", "30", "31"};
    // A reference station in local time; a subordinate with its time differences in UTC.
    for (const auto& [station, scale] :
         {std::pair{"1", "local"}, std::pair{"2", "utc"}, std::pair{"5", "local"}}) {
        const std::vector<std::string> base = {"--subregion", "44",     "--station",
                                               station,       "--time", scale};
        std::vector<std::string> yearArgs = base;
        yearArgs.insert(yearArgs.end(), {"--start", "2027-01-01", "--days", "365"});
        const std::vector<Row> year = rows(yearArgs);
        std::vector<Row> months;
        for (int m = 1; m <= 12; ++m) {
            char first[16], last[16];
            // For m = 2 the run goes from 2027-02-01 to 2027-02-28. The end date is included, so
            // the next month starts the day after it, with no gap or overlap.
            std::snprintf(first, sizeof first, "2027-%02d-01", m);
            std::snprintf(last, sizeof last, "2027-%02d-%s", m, lastDays[m - 1]);
            std::vector<std::string> args = base;
            args.insert(args.end(), {"--start", first, "--end", last});
            const std::vector<Row> month = rows(args);
            months.insert(months.end(), month.begin(), month.end());
        }
        // Two empty lists would be equal too, hence the floor. Four turns in a lunar day of about
        // 24.84 hours make some 1410 in 365 days.
        ASSERT_GT(year.size(), 1300u) << station;
        EXPECT_EQ(year, months) << station;
        // Nothing lost or doubled: highs and lows alternate, hours apart, all year.
        for (size_t i = 1; i < year.size(); ++i) {
            EXPECT_NE(year[i].type, year[i - 1].type) << year[i];
            const auto a = test::parseIsoTime(year[i - 1].time);
            const auto b = test::parseIsoTime(year[i].time);
            ASSERT_TRUE(a && b);
            EXPECT_GT(b->instant - a->instant, hours(1)) << year[i];
            // Losing a high and the low next to it keeps the types alternating, but with turns
            // about 6 hours apart it leaves a gap of about 18 hours, which this limit catches.
            EXPECT_LT(b->instant - a->instant, hours(16)) << year[i];
        }
    }
}

TEST(LongPeriod, DaysAndEndMeetTheLimits) {
    const std::vector<std::string> station = {"--station-id", "noaa/9414290", "--time", "standard"};
    // Hands back the raw result, unlike rows(), since the bad cases below expect a failure.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = station;
        args.insert(args.end(), extra.begin(), extra.end());
        return test::predict(args);
    };
    // A leap year's 366 days, as --days or as --end.
    const test::ChildResult leap =
        with({"--start", "2028-01-01", "--days", "366", "--format", "csv"});
    ASSERT_EQ(leap.status, 0) << leap.err;
    const std::vector<test::CsvRow> all = test::csvRows(leap.out);
    EXPECT_EQ(all.front().at("time").substr(0, 10), "2028-01-01");
    EXPECT_EQ(all.back().at("time").substr(0, 10), "2028-12-31");
    EXPECT_EQ(with({"--start", "2028-01-01", "--end", "2028-12-31", "--format", "csv"}).out,
              leap.out);
    // Each case breaks one rule. With the end date included, 2028-01-01 to 2029-01-01 is 367 days,
    // and 40 days from 2099-12-01 run to 2100-01-09.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--start", "2028-01-01", "--days", "367"}, "1 to 366"},
        {{"--start", "2028-01-01", "--end", "2029-01-01"}, "at most 366"},
        {{"--start", "2028-01-02", "--end", "2028-01-01"}, "is before the start"},
        {{"--start", "2099-12-01", "--days", "40"}, "outside the years 1901 to 2099"},
        {{"--start", "2028-01-01", "--days", "2", "--end", "2028-01-09"}, "not both"},
        {{"--start", "2028-01-01", "--days", "32", "--format", "table"}, "at most 31 days"},
    };
    for (const Case& c : bad) {
        const test::ChildResult r = with(c.args);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// Two runs of made-up events around a join at minute 1440 of day 0.
PredictionEvent event(int minute, EventType type) {
    PredictionEvent e;
    e.type = type;
    e.instant = Instant(minutes(minute));
    e.feet = 1.0;
    return e;
}

// The events may lie outside from and to: the first run below ends at minute 1440 but also holds
// the turn at 1800.
ChunkEvents run(Instant from, Instant to, std::vector<PredictionEvent> events) {
    EngineChunk chunk;
    chunk.from = from;
    chunk.to = to;
    return ChunkEvents{chunk, std::move(events)};
}

std::vector<int> minutesOf(const std::vector<PredictionEvent>& events) {
    std::vector<int> out;
    for (const PredictionEvent& e : events)
        out.push_back(static_cast<int>(e.instant.time_since_epoch().count()));
    return out;
}

TEST(LongPeriod, AnEventAtAJoinIsTakenOnceWhicheverSideEachRunPutsIt) {
    // Cutting both lists at 1440 would not do. With the high at 1439 in the first run and 1441 in
    // the second it would be kept twice; with 1441 and 1439 it would be dropped from both. In that
    // last case the low at 1801 shows that later events come from the second run.
    const Instant join(minutes(1440));
    const auto H = EventType::HIGH;
    const auto L = EventType::LOW;
    // Both runs agree: nothing to mend.
    EXPECT_EQ(minutesOf(joinChunkEvents(
                  {run(Instant(minutes(0)), join, {event(1000, L), event(1430, H), event(1800, L)}),
                   run(join, Instant(minutes(4000)),
                       {event(1000, L), event(1430, H), event(1800, L), event(2200, H)})})),
              (std::vector<int>{1000, 1430, 1800, 2200}));
    // The high falls before the join in the first run and after it in the second: once.
    EXPECT_EQ(minutesOf(joinChunkEvents(
                  {run(Instant(minutes(0)), join, {event(1000, L), event(1439, H), event(1800, L)}),
                   run(join, Instant(minutes(4000)),
                       {event(1000, L), event(1441, H), event(1800, L), event(2200, H)})})),
              (std::vector<int>{1000, 1439, 1800, 2200}));
    // After the join in the first run, before it in the second: taken from the first.
    EXPECT_EQ(minutesOf(joinChunkEvents(
                  {run(Instant(minutes(0)), join, {event(1000, L), event(1441, H), event(1800, L)}),
                   run(join, Instant(minutes(4000)),
                       {event(1000, L), event(1439, H), event(1801, L), event(2200, H)})})),
              (std::vector<int>{1000, 1441, 1801, 2200}));
}

}  // namespace
}  // namespace tw
