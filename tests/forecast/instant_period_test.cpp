// Periods that start or end at an instant: [start, end) of the station's clock, of an offset
// given, or of now; the events of a whole-day run within it, no more and no fewer.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {
namespace {

using Instant = date::sys_time<std::chrono::minutes>;

struct Row {
    Instant instant;
    std::string text;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rows(std::vector<std::string> args) {
    args.insert(args.begin(), {"--subregion", "44", "--station", "1"});
    args.insert(args.end(), {"--format", "csv"});
    const ChildResult r = predict(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Row> out;
    for (const CsvRow& row : csvRows(r.out)) {
        const std::optional<IsoTime> t = parseIsoTime(row.at("time"));
        EXPECT_TRUE(t) << row.at("time");
        if (t)
            out.push_back(
                {t->instant, row.at("time") + " " + row.at("type") + " " + row.at("height")});
    }
    return out;
}

std::vector<Row> within(const std::vector<Row>& all, Instant from, Instant to) {
    std::vector<Row> out;
    for (const Row& r : all)
        if (r.instant >= from && r.instant < to) out.push_back(r);
    return out;
}

Instant utc(int y, unsigned m, unsigned d, int h, int min = 0) {
    return Instant(date::sys_days(date::year{y} / m / d)) + std::chrono::hours(h) +
           std::chrono::minutes(min);
}

TEST(InstantPeriod, StartAndEndAtInstantsHoldTheEventsBetween) {
    // Golden Gate around the US spring change: 2027-03-14 02:00 PST becomes 03:00 PDT.
    const std::vector<Row> days = rows({"--start", "2027-03-12", "--days", "5"});
    ASSERT_GT(days.size(), 15u);
    const struct {
        std::vector<std::string> period;
        Instant from, to;
    } cases[] = {
        // The station's clock: PST before the change, PDT after it.
        {{"--start", "2027-03-13T12:00", "--hours", "9"},
         utc(2027, 3, 13, 20),
         utc(2027, 3, 14, 5)},
        {{"--start", "2027-03-14T12:00", "--hours", "9"},
         utc(2027, 3, 14, 19),
         utc(2027, 3, 15, 4)},
        // An offset or Z of its own.
        {{"--start", "2027-03-14T12:00Z", "--hours", "9"},
         utc(2027, 3, 14, 12),
         utc(2027, 3, 14, 21)},
        {{"--start", "2027-03-14T12:00+05:30", "--hours", "9"},
         utc(2027, 3, 14, 6, 30),
         utc(2027, 3, 14, 15, 30)},
        // Days after an instant are 24 hours each, across the change too.
        {{"--start", "2027-03-13T12:00", "--days", "2"},
         utc(2027, 3, 13, 20),
         utc(2027, 3, 15, 20)},
        // An end instant is the first one after; an end date is the last day, included.
        {{"--start", "2027-03-13T12:00", "--end", "2027-03-14T06:00"},
         utc(2027, 3, 13, 20),
         utc(2027, 3, 14, 13)},
        {{"--start", "2027-03-13T12:00", "--end", "2027-03-14"},
         utc(2027, 3, 13, 20),
         utc(2027, 3, 15, 7)},
        {{"--start", "2027-03-13", "--end", "2027-03-14T06:00"},
         utc(2027, 3, 13, 8),
         utc(2027, 3, 14, 13)},
        {{"--start", "2027-03-13", "--hours", "30"}, utc(2027, 3, 13, 8), utc(2027, 3, 14, 14)},
    };
    for (const auto& c : cases) {
        const std::string shown = c.period[1] + " " + c.period[2] + " " + c.period[3];
        const std::vector<Row> expected = within(days, c.from, c.to);
        ASSERT_FALSE(expected.empty()) << shown;
        EXPECT_EQ(rows(c.period), expected) << shown;
    }
}

TEST(InstantPeriod, LevelsStartAtTheInstantAndNowIsThisMinute) {
    const ChildResult levels =
        predict({"--subregion", "44", "--station", "1", "--start", "2027-03-14T12:05", "--hours",
                 "1", "--levels", "10m", "--format", "csv"});
    ASSERT_EQ(levels.status, 0) << levels.err;
    const std::vector<CsvRow> r = csvRows(levels.out);
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r.front().at("time"), "2027-03-14T12:05-07:00");
    EXPECT_EQ(r.back().at("time"), "2027-03-14T12:55-07:00");

    const auto before = date::floor<std::chrono::minutes>(std::chrono::system_clock::now());
    const ChildResult now = predict({"--subregion", "44", "--station", "1", "--start", "now",
                                     "--hours", "3", "--format", "json", "--time", "utc"});
    const auto after = date::floor<std::chrono::minutes>(std::chrono::system_clock::now());
    ASSERT_EQ(now.status, 0) << now.err;
    const auto period = nlohmann::json::parse(now.out).at("stations").at(0).at("period");
    const std::optional<IsoTime> from = parseIsoTime(period.at("from"));
    const std::optional<IsoTime> to = parseIsoTime(period.at("to"));
    ASSERT_TRUE(from && to) << period;
    EXPECT_TRUE(from->instant >= before && from->instant <= after) << period;
    EXPECT_EQ(to->instant - from->instant, std::chrono::hours(3));
}

}  // namespace
}  // namespace tw::test
