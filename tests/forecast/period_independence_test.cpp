// An event does not depend on the period asked: every window of a long run holds exactly the
// long run's events of those days, with the same times, heights and calendar UIDs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "stations/station_catalogue.h"
#include "support/csv_rows.h"
#include "support/forecast_service.h"

namespace tw::test {
namespace {

const std::string BUNDLED = TIDEWATCH_SOURCE_DIR "/data";

ReportRequest request(const std::string& id, date::year_month_day first, int days,
                      OutputFormat format, TimeScale time = TimeScale::LOCAL) {
    ReportRequest r;
    r.forecast.stations.stationId = id;
    r.forecast.start = TimeChoice{TimeChoice::Kind::DATE, first, {}, {}};
    r.forecast.days = days;
    r.forecast.time = time;
    r.format = format;
    return r;
}

std::string run(const ForecastContext& context, const ReportRequest& r) {
    const ReportOutcome o = runReportInto(context, r);
    EXPECT_EQ(o.error, "");
    return o.bytes;
}

// The csv rows of each local date, as text.
std::map<std::string, std::vector<std::string>> rowsByDate(const std::string& csv) {
    std::map<std::string, std::vector<std::string>> days;
    for (const CsvRow& row : csvRows(csv))
        days[row.at("time").substr(0, 10)].push_back(row.at("time") + " " + row.at("type") + " " +
                                                     row.at("height"));
    return days;
}

std::set<std::string> uids(const std::string& ics) {
    std::set<std::string> out;
    for (size_t at = ics.find("\nUID:"); at != std::string::npos; at = ics.find("\nUID:", at + 1))
        out.insert(ics.substr(at + 5, ics.find('\r', at) - at - 5));
    return out;
}

TEST(PeriodIndependence, EveryWindowOfTwoMonthsHoldsTheTwoMonthsEvents) {
    const ForecastService service(BUNDLED);
    const Catalogue catalogue = loadCatalogue(service.data, *service.tables);
    ForecastContext context = service.context();
    context.catalogue = &catalogue;
    const date::year_month_day march{date::year{2027}, date::March, date::day{1}};
    // A reference station, and a subordinate one with time differences of its own, both
    // across the spring change to daylight saving.
    for (const char* id : {"noaa/9414290", "noaa/9414750"}) {
        const auto whole = rowsByDate(run(context, request(id, march, 61, OutputFormat::CSV)));
        const std::set<std::string> wholeUids =
            uids(run(context, request(id, march, 61, OutputFormat::ICS)));
        ASSERT_GT(whole.size(), 55u) << id;
        for (int length : {1, 3, 7}) {
            for (int first = 0; first + length <= 61; ++first) {
                const date::year_month_day start{date::sys_days(march) + date::days(first)};
                const auto window =
                    rowsByDate(run(context, request(id, start, length, OutputFormat::CSV)));
                for (int d = 0; d < length; ++d) {
                    const std::string day =
                        date::format("%F", date::sys_days(start) + date::days(d));
                    const auto in = whole.find(day);
                    ASSERT_NE(in, whole.end()) << id << " " << day;
                    const auto got = window.find(day);
                    ASSERT_NE(got, window.end()) << id << " " << day << " of " << length;
                    EXPECT_EQ(got->second, in->second) << id << " " << day << " of " << length;
                }
                EXPECT_EQ(window.size(), static_cast<size_t>(length)) << id;
                if (length != 7) continue;
                for (const std::string& uid :
                     uids(run(context, request(id, start, length, OutputFormat::ICS))))
                    EXPECT_TRUE(wholeUids.contains(uid)) << id << " " << uid;
            }
        }
    }
}

std::vector<std::string> allRows(const std::map<std::string, std::vector<std::string>>& days) {
    std::vector<std::string> out;
    for (const auto& [day, rows] : days) out.insert(out.end(), rows.begin(), rows.end());
    return out;
}

// Turns next to midnight: in the listing of their own day once, at the time the longer runs
// give, and neither lost nor doubled between two one-day listings.
TEST(PeriodIndependence, ATurnAtMidnightIsInItsOwnDayOnce) {
    const ForecastService service(BUNDLED);
    const Catalogue catalogue = loadCatalogue(service.data, *service.tables);
    ForecastContext context = service.context();
    context.catalogue = &catalogue;
    const struct {
        const char* id;
        date::year_month_day first;  // the day before midnight
        TimeScale time;
        const char* turn;
    } cases[] = {
        // A flat top: the level is 1.06 ft every minute from 23:30 to 00:11.
        {"noaa/1612366",
         {date::year{2015}, date::December, date::day{2}},
         TimeScale::STANDARD,
         "2015-12-02T23:51-10:00 high 1.06"},
        {"noaa/9447130",
         {date::year{2024}, date::March, date::day{10}},
         TimeScale::LOCAL,
         "2024-03-10T23:57-07:00 low -0.27"},
        {"noaa/9447130",
         {date::year{2024}, date::December, date::day{9}},
         TimeScale::LOCAL,
         "2024-12-09T23:58-08:00 high 7.96"},
    };
    for (const auto& c : cases) {
        const auto rows = [&](date::sys_days from, int days) {
            return rowsByDate(run(context, request(c.id, date::year_month_day{from}, days,
                                                   OutputFormat::CSV, c.time)));
        };
        const date::sys_days day(c.first);
        std::vector<std::string> oneByOne = allRows(rows(day, 1));
        const std::vector<std::string> second = allRows(rows(day + date::days(1), 1));
        oneByOne.insert(oneByOne.end(), second.begin(), second.end());
        const std::vector<std::string> both = allRows(rows(day, 2));
        EXPECT_EQ(oneByOne, both) << c.id;
        EXPECT_EQ(std::count(both.begin(), both.end(), c.turn), 1) << c.id << " " << c.turn;
        // The same as a longer run around them gives for those days.
        const auto longer = rows(day - date::days(5), 12);
        std::vector<std::string> inLonger;
        for (const date::sys_days d : {day, day + date::days(1)})
            for (const std::string& row : longer.at(date::format("%F", d))) inLonger.push_back(row);
        EXPECT_EQ(both, inLonger) << c.id;
    }
}

}  // namespace
}  // namespace tw::test
