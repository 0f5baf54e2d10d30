// Local time with daylight saving, standard time and UTC: the same events in each, every one
// with its offset, grouped into the days of the chosen scale.
#include <date/tz.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "catalogue/substation_file.h"
#include "engine/tide_engine.h"
#include "stations/station_catalogue.h"
#include "support/built_tables.h"
#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using Instant = date::sys_time<minutes>;

struct Event {
    Instant instant;
    minutes offset{0};
    std::string date, clock, type, height;
    bool timeKnown = true;
    bool operator==(const Event& o) const {
        return instant == o.instant && type == o.type && height == o.height;
    }
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << date::format("%FT%H:%MZ", e.instant) << " " << e.type << " " << e.height;
}

// The heights in feet, as the engine gives them.
std::vector<Event> events(std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "csv", "--units", "ft"});
    const ChildResult r = predict(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Event> out;
    for (const CsvRow& row : csvRows(r.out)) {
        const std::optional<IsoTime> t = parseIsoTime(row.at("time"));
        EXPECT_TRUE(t) << row.at("time");
        if (!t) continue;
        out.push_back({t->instant, t->offset, t->date, t->clock, row.at("type"), row.at("height")});
    }
    return out;
}

Instant at(int y, unsigned m, unsigned d, int h, int min = 0) {
    return Instant(date::sys_days(date::year{y} / m / d)) + hours(h) + minutes(min);
}

std::vector<Event> within(const std::vector<Event>& all, Instant from, Instant to) {
    std::vector<Event> out;
    for (const Event& e : all)
        if (e.instant >= from && e.instant < to) out.push_back(e);
    return out;
}

// Every event of the engine's own run from a start date, as instants: its minutes count from
// 0 h of the day before, in the station file's standard time.
std::vector<Event> engineEvents(const std::string& code, int slot, const char* start, int days) {
    const DataDirectory data(CLI_FIXTURE);
    auto table = std::make_unique<SubstationTable>();
    EXPECT_TRUE(loadSubregionFile(data, subregionFileName(code), *table));
    const SubstationRecord& station = table->slots[static_cast<size_t>(slot)];
    const auto day = parseLocalMinute(std::string(start) + " 00:00");
    const date::year_month_day ymd(date::floor<date::days>(*day));
    PredictionRequest request;
    request.startMonth = static_cast<int16_t>(static_cast<unsigned>(ymd.month()));
    request.startDay = static_cast<int16_t>(static_cast<unsigned>(ymd.day()));
    request.startYear = static_cast<int16_t>(static_cast<int>(ymd.year()));
    request.numberOfDays = static_cast<int16_t>(days);
    auto state = std::make_unique<EngineState>();
    auto list = std::make_unique<TideEventList>();
    const StationTimeOffsets offsets{
        timeOffsetMinutes(station.highWaterTimeHours, station.highWaterTimeMinutes),
        timeOffsetMinutes(station.lowWaterTimeHours, station.lowWaterTimeMinutes)};
    EXPECT_TRUE(runTideEngine(builtTables(), request, station, offsets, data, *state, *list).ok);
    const minutes zone(zoneMinutes(station.timeZone));
    const Instant origin = Instant(day->time_since_epoch() - date::days(1) - zone);
    std::vector<Event> out;
    for (int i = 1; i <= list->eventCount; ++i) {
        const auto k = static_cast<size_t>(i);
        // csv gives the engine's height in feet to hundredths.
        char height[16];
        std::snprintf(height, sizeof height, "%.2f", list->eventHeight[k]);
        out.push_back(Event{origin + minutes(static_cast<long>(list->eventMinute[k])), zone, "", "",
                            list->kind[k] == ExtremumKind::HIGH ? "high" : "low",
                            list->eventHeight[k] == MISSING_HEIGHT ? ""
                            : std::string(height) == "-0.00"       ? "0.00"
                                                                   : height,
                            !list->timeUnknown[k]});
    }
    return out;
}

// The engine's run of the calendar month of a day (YYYY-MM-DD): the run every prediction
// over that day takes its events from, whatever its period.
std::vector<Event> monthEvents(const std::string& code, int slot, const std::string& day) {
    const auto first = parseLocalMinute(day.substr(0, 8) + "01 00:00");
    const date::year_month_day ymd(date::floor<date::days>(*first));
    const date::year_month next = ymd.year() / ymd.month() + date::months(1);
    const int days = (date::sys_days(next / 1) - date::sys_days(ymd)).count();
    return engineEvents(code, slot, (day.substr(0, 8) + "01").c_str(), days);
}

TEST(TimeScale, StandardAndUtcGiveTheEventsOfTheMonthsEngineRun) {
    const struct {
        const char* station;
        const char* start;
        int days;
        int offsetMinutes;
    } cases[] = {
        {"1", "2027-03-13", 5, -480},  // a reference station, across the US spring change
        {"2", "2027-11-06", 3, -480},  // a subordinate, across the autumn change
        {"4", "2027-07-15", 2, 330},   // half an hour off the hour
        {"3", "2027-07-15", 2, -480},  // unknown low-water times and high-water heights
    };
    for (const auto& c : cases) {
        const std::string label = std::string("station ") + c.station + " from " + c.start;
        const auto day = parseLocalMinute(std::string(c.start) + " 00:00");
        const Instant from(day->time_since_epoch() - minutes(c.offsetMinutes));
        const std::vector<Event> expected = within(monthEvents("44", std::stoi(c.station), c.start),
                                                   from, from + date::days(c.days));
        ASSERT_GT(expected.size(), 4u) << label;
        const std::vector<std::string> choice = {"--subregion", "44",      "--station",
                                                 c.station,     "--start", c.start};
        // Standard time: the engine's dates, times, types and heights, row for row.
        std::vector<std::string> args = choice;
        args.insert(args.end(), {"--days", std::to_string(c.days), "--time", "standard", "--format",
                                 "csv", "--units", "ft"});
        const ChildResult standard = predict(args);
        ASSERT_EQ(standard.status, 0) << standard.err;
        const std::vector<CsvRow> rows = csvRows(standard.out);
        ASSERT_EQ(rows.size(), expected.size()) << label;
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string& time = rows[i].at("time");
            if (!expected[i].timeKnown) {
                EXPECT_EQ(time, "") << label << " row " << i;
            } else {
                const date::local_time<minutes> local(expected[i].instant.time_since_epoch() +
                                                      minutes(c.offsetMinutes));
                EXPECT_EQ(time.substr(0, 16), date::format("%FT%H:%M", local)) << label;
                EXPECT_EQ(time.substr(16), c.offsetMinutes < 0 ? "-08:00" : "+05:30");
            }
            EXPECT_EQ(rows[i].at("type"), expected[i].type) << label << " row " << i;
            EXPECT_EQ(rows[i].at("height"), expected[i].height) << label << " row " << i;
        }
        if (std::string(c.station) == "3") continue;
        // UTC: the same instants. Its days begin at another hour, so compare where they overlap.
        args = choice;
        args.insert(args.end(), {"--days", std::to_string(c.days), "--time", "utc"});
        const std::vector<Event> utc = events(args);
        const Instant overlapFrom = std::max(expected.front().instant, utc.front().instant);
        const Instant overlapTo =
            std::min(expected.back().instant, utc.back().instant) + minutes(1);
        const std::vector<Event> overlap = within(expected, overlapFrom, overlapTo);
        EXPECT_GE(overlap.size() + 3, expected.size()) << label;
        EXPECT_EQ(within(utc, overlapFrom, overlapTo), overlap) << label;
        for (const Event& e : utc) EXPECT_EQ(e.offset, minutes(0));
    }
}

// A local-time run of some days holds exactly the events of the month's engine run whose
// instants lie in those local days, each with the offset in force then: none lost or doubled across
// a change.
void checkLocalDays(const std::string& code, int slot, const char* start, int days,
                    Instant firstInstant, Instant endInstant, Instant change, minutes before,
                    minutes after) {
    const std::vector<Event> got = events({"--subregion", code, "--station", std::to_string(slot),
                                           "--start", start, "--days", std::to_string(days)});
    const std::vector<Event> expected =
        within(monthEvents(code, slot, start), firstInstant, endInstant);
    ASSERT_GT(expected.size(), static_cast<size_t>(3 * days));
    EXPECT_EQ(got, expected) << start;
    for (const Event& e : got) {
        EXPECT_EQ(e.offset, e.instant < change ? before : after) << e;
        // The date and clock are the instant's in its own offset.
        const date::local_time<minutes> local(e.instant.time_since_epoch() + e.offset);
        EXPECT_EQ(e.date + "T" + e.clock, date::format("%FT%H:%M", local));
    }
}

TEST(TimeScale, LocalDaysAcrossDaylightSavingChanges) {
    // Golden Gate. US spring: 2027-03-14 02:00 PST becomes 03:00 PDT. Local 13 March 00:00 is
    // 08:00 UTC, local 16 March 00:00 is 07:00 UTC.
    checkLocalDays("44", 1, "2027-03-13", 3, at(2027, 3, 13, 8), at(2027, 3, 16, 7),
                   at(2027, 3, 14, 10), minutes(-480), minutes(-420));
    // US autumn: 2027-11-07 02:00 PDT becomes 01:00 PST.
    checkLocalDays("44", 1, "2027-11-06", 3, at(2027, 11, 6, 7), at(2027, 11, 9, 8),
                   at(2027, 11, 7, 9), minutes(-420), minutes(-480));
    // A subordinate station in summer: an event at 23:xx standard time belongs to the next
    // local day, at 00:xx.
    checkLocalDays("44", 2, "2027-07-15", 4, at(2027, 7, 15, 7), at(2027, 7, 19, 7),
                   at(2027, 1, 1, 0), minutes(-420), minutes(-420));
    // Sydney's autumn: 2027-04-04 03:00 AEDT (16:00 UTC the day before) becomes 02:00 AEST.
    checkLocalDays("44", 5, "2027-04-03", 3, at(2027, 4, 2, 13), at(2027, 4, 5, 14),
                   at(2027, 4, 3, 16), minutes(660), minutes(600));
    // India: half an hour off the hour, no daylight saving.
    checkLocalDays("44", 4, "2027-07-15", 2, at(2027, 7, 14, 18, 30), at(2027, 7, 16, 18, 30),
                   at(2027, 1, 1, 0), minutes(330), minutes(330));
}

TEST(TimeScale, TextNamesTheZoneOncePerOffset) {
    const ChildResult r =
        predict({"--station-id", "9414290", "--start", "2027-11-06", "--days", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Times: local time in America/Los_Angeles\n"), std::string::npos);
    EXPECT_NE(r.out.find("Datum: MLLW (chart datum); heights in ft\n"), std::string::npos);
    const size_t pdt = r.out.find("\nTimes in PDT (UTC-07:00)\nDate        Time   Type   Height\n");
    const size_t pst = r.out.find("\nTimes in PST (UTC-08:00)\n2027-11-07  ");
    ASSERT_NE(pdt, std::string::npos) << r.out;
    ASSERT_NE(pst, std::string::npos) << r.out;
    EXPECT_LT(pdt, pst);
    EXPECT_EQ(r.out.find("Times in", pst + 2), std::string::npos) << r.out;

    const ChildResult utc =
        predict({"--station-id", "9414290", "--start", "2027-11-06", "--time", "utc"});
    EXPECT_NE(utc.out.find("Times: UTC\n"), std::string::npos) << utc.out;
    EXPECT_NE(utc.out.find("\n\nTimes in UTC\nDate "), std::string::npos) << utc.out;
    const ChildResult standard =
        predict({"--station-id", "9414290", "--start", "2027-11-06", "--time", "standard"});
    EXPECT_NE(standard.out.find("Times: the station's standard time, UTC-08:00\n"),
              std::string::npos)
        << standard.out;
    EXPECT_NE(standard.out.find("\n\nTimes in UTC-08:00\nDate "), std::string::npos);
}

TEST(TimeScale, WithoutAZoneInTheIndexTheStationFilesZoneIsUsed) {
    const std::vector<Event> e =
        events({"--name", "unindexed", "--start", "2027-07-15", "--days", "1"});
    ASSERT_FALSE(e.empty());
    for (const Event& x : e) EXPECT_EQ(x.offset, minutes(-480));
    const ChildResult text = predict({"--name", "unindexed", "--start", "2027-07-15"});
    EXPECT_NE(text.out.find("Times: local time in Etc/GMT+8\n"), std::string::npos) << text.out;
}

TEST(TimeScale, TodayAndTomorrowAreTheStationsDays) {
    const auto todayIn = [](const char* zone) {
        const auto now = date::make_zoned(zone, std::chrono::system_clock::now());
        return date::floor<date::days>(now.get_local_time());
    };
    for (const char* word : {"today", "tomorrow"}) {
        const auto before = todayIn("Australia/Sydney");
        const ChildResult r = predict({"--name", "sydney", "--start", word, "--format", "json"});
        const auto after = todayIn("Australia/Sydney");
        ASSERT_EQ(r.status, 0) << r.err;
        const int shift = std::string(word) == "tomorrow" ? 1 : 0;
        const std::string a = date::format("%F", before + date::days(shift));
        const std::string b = date::format("%F", after + date::days(shift));
        const bool matches = r.out.find("\"start\": \"" + a + "\"") != std::string::npos ||
                             r.out.find("\"start\": \"" + b + "\"") != std::string::npos;
        EXPECT_TRUE(matches) << word << " " << a << "\n" << r.out.substr(0, 1200);
    }
}

}  // namespace
}  // namespace tw::test
