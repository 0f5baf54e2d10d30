// A request built by hand, run through the forecast and the reports into a buffer: the bytes
// of `tidewatch predict` with the same options, also with requests running side by side.
#include "reports/report_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "stations/station_catalogue.h"
#include "support/command_runs.h"
#include "support/forecast_service.h"

namespace tw {
namespace {

using test::CLI_FIXTURE;
using test::withoutStamps;

TimeChoice day(int y, unsigned m, unsigned d) {
    return test::dayChoice(y, m, d);
}

StationChoice slots(const std::string& code, const std::string& spec) {
    StationChoice c;
    c.subregionCode = code;
    c.stationSpec = spec;
    return c;
}

using Service = test::ForecastService;
using Outcome = test::ReportOutcome;

Outcome run(const ForecastContext& context, const ReportRequest& request) {
    return test::runReportInto(context, request);
}

struct Case {
    std::vector<std::string> options;
    ReportRequest request;
};

std::vector<Case> cases() {
    std::vector<Case> out;
    {
        ReportRequest r;
        r.forecast.stations.stationId = "9414290";
        r.forecast.start = day(2027, 7, 15);
        r.forecast.days = 3;
        r.format = OutputFormat::CSV;
        out.push_back(
            {{"--station-id", "9414290", "--start", "2027-07-15", "--days", "3", "--format", "csv"},
             r});
    }
    {
        ReportRequest r;
        r.forecast.stations = slots("44", "1,2,4,5,6");
        r.forecast.start = day(2027, 3, 1);
        r.forecast.days = 31;
        r.forecast.sun = r.forecast.moon = true;
        r.forecast.mark = MarkLevel{1.0, std::nullopt};
        out.push_back({{"--subregion", "44", "--station", "1,2,4,5,6", "--start", "2027-03-01",
                        "--days", "31", "--sun", "--moon", "--mark", "1"},
                       r});
    }
    {
        ReportRequest r;
        r.forecast.stations.name = "sydney cove";
        r.forecast.start = day(2027, 1, 1);
        r.forecast.end = day(2027, 12, 31);
        r.forecast.time = TimeScale::UTC;
        r.forecast.units = UnitsChoice::METRES;
        r.forecast.levelsStepMinutes = 60;
        r.format = OutputFormat::JSON;
        out.push_back({{"--name", "sydney cove", "--start", "2027-01-01", "--end", "2027-12-31",
                        "--time", "utc", "--units", "m", "--levels", "1h", "--format", "json"},
                       r});
    }
    {
        ReportRequest r;
        r.forecast.stations.near = GeoPosition{24.5, -81.9};
        r.forecast.start = day(2027, 11, 1);
        r.forecast.days = 7;
        r.forecast.moon = true;
        r.format = OutputFormat::ICS;
        out.push_back({{"--near", "24.5,-81.9", "--start", "2027-11-01", "--days", "7", "--moon",
                        "--format", "ics"},
                       r});
    }
    {
        ReportRequest r;
        r.forecast.stations = slots("44", "1,2");
        r.forecast.start = day(2027, 7, 15);
        r.forecast.days = 7;
        r.forecast.time = TimeScale::STANDARD;
        r.format = OutputFormat::TABLE;
        out.push_back({{"--subregion", "44", "--station", "1,2", "--start", "2027-07-15", "--days",
                        "7", "--format", "table"},
                       r});
    }
    {
        ReportRequest r;
        r.forecast.stations.stationId = "noaa/9414290";
        r.forecast.start = day(2027, 7, 15);
        r.graph = true;
        out.push_back(
            {{"--station-id", "noaa/9414290", "--start", "2027-07-15", "--graph", "-"}, r});
    }
    {
        ReportRequest r;  // a zone the database does not have: damaged data
        r.forecast.stations.name = "bad zone";
        r.forecast.start = day(2027, 7, 15);
        out.push_back({{"--name", "bad zone", "--start", "2027-07-15"}, r});
    }
    {
        ReportRequest r;  // several stations with the name: none is taken
        r.forecast.stations.name = "key";
        out.push_back({{"--name", "key"}, r});
    }
    {
        ReportRequest r;  // unknown differences: no levels
        r.forecast.stations.name = "rough point";
        r.forecast.start = day(2027, 7, 15);
        r.forecast.levelsStepMinutes = 60;
        out.push_back({{"--name", "rough point", "--start", "2027-07-15", "--levels", "1h"}, r});
    }
    return out;
}

TEST(ReportRun, ARequestGivesTheBytesOfThePredictCommand) {
    const Service service(CLI_FIXTURE);
    const ForecastContext each = service.context();
    // The catalogue loaded once, as a server holds it, chooses the same stations.
    const Catalogue whole = loadCatalogue(service.data, *service.tables);
    ForecastContext loaded = service.context();
    loaded.catalogue = &whole;
    for (const Case& c : cases()) {
        const test::ChildResult program = test::predict(c.options);
        const std::string prefix = "tidewatch predict: ";
        for (const ForecastContext* context : std::vector<const ForecastContext*>{&each, &loaded}) {
            const Outcome o = run(*context, c.request);
            const std::string shown = c.options.front() + " " + c.options[1];
            EXPECT_EQ(o.status, program.status) << shown << "\n" << program.err;
            EXPECT_TRUE(withoutStamps(o.bytes) == withoutStamps(program.out)) << shown;
            if (program.status != 0) {
                EXPECT_EQ(prefix + o.error + "\n", program.err) << shown;
            }
        }
    }
}

// Keeps each write apart, to see what went out in which piece.
class WriteRecorder : public OutputSink {
  public:
    std::string write(std::string_view bytes) override {
        writes.emplace_back(bytes);
        return {};
    }
    std::vector<std::string> writes;
};

// The values of one property in a calendar's text, in order (the events' LOCATION lines here,
// which the calendar's folds never reach).
std::vector<std::string> propertyValues(const std::string& text, const std::string& name) {
    std::vector<std::string> out;
    const std::string start = "\r\n" + name + ":";
    for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        const size_t from = at + start.size();
        out.push_back(text.substr(from, text.find("\r\n", from) - from));
    }
    return out;
}

// A calendar goes out as csv and json do: its opening once, then each station's events as a
// piece of its own in station order, then its closing; never held whole. Several workers, and a
// station without a single event in the calendar (Rough Point: no time with a height).
TEST(ReportRun, ACalendarIsWrittenStationByStation) {
    const Service service(CLI_FIXTURE);
    ReportRequest r;
    r.forecast.stations = slots("44", "1,2,3,5,6");
    r.forecast.start = day(2027, 7, 15);
    r.forecast.days = 3;
    r.forecast.jobs = 3;
    r.format = OutputFormat::ICS;
    WriteRecorder sink;
    runReport(service.context(), r, sink);

    const std::vector<std::string> names = {"Golden Gate\\, Fort Point", "Alameda Point",
                                            "Sydney Cove", "Eckernförde"};
    ASSERT_EQ(sink.writes.size(), names.size() + 2);
    EXPECT_EQ(sink.writes.front().rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_EQ(sink.writes.front().find("BEGIN:VEVENT"), std::string::npos);
    EXPECT_NE(sink.writes.front().find("\r\nX-WR-CALNAME:Tides\r\n"), std::string::npos);
    EXPECT_EQ(sink.writes.back(), "END:VCALENDAR\r\n");
    std::string whole;
    for (size_t i = 0; i < sink.writes.size(); ++i) {
        whole += sink.writes[i];
        if (i == 0 || i + 1 == sink.writes.size()) continue;
        const std::string& piece = sink.writes[i];
        EXPECT_EQ(piece.rfind("BEGIN:VEVENT\r\n", 0), 0u) << i;
        EXPECT_TRUE(piece.ends_with("END:VEVENT\r\n")) << i;
        const std::vector<std::string> places = propertyValues(piece, "LOCATION");
        EXPECT_GE(places.size(), 5u) << i;
        for (const std::string& place : places) EXPECT_EQ(place, names[i - 1]) << i;
    }
    const test::ChildResult program =
        test::predict({"--subregion", "44", "--station", "1,2,3,5,6", "--start", "2027-07-15",
                       "--days", "3", "--format", "ics"});
    ASSERT_EQ(program.status, 0) << program.err;
    EXPECT_TRUE(withoutStamps(whole) == withoutStamps(program.out));
}

// Two different requests, each twice, all at once on one context: each gives what it gives
// alone, however their stations' workers and their shared work interleave.
TEST(ReportRun, RequestsSideBySideGiveTheBytesOfSeparateRuns) {
    const Service service(CLI_FIXTURE);
    const ForecastContext context = service.context();
    ReportRequest year;
    year.forecast.stations = slots("all", "all");
    year.forecast.start = day(2027, 1, 1);
    year.forecast.days = 200;
    year.forecast.time = TimeScale::STANDARD;
    year.forecast.jobs = 4;
    year.format = OutputFormat::CSV;
    ReportRequest month;
    month.forecast.stations = slots("44", "1,2,4,5,6");
    month.forecast.start = day(2027, 3, 1);
    month.forecast.days = 31;
    month.forecast.sun = month.forecast.moon = true;
    month.forecast.mark = MarkLevel{1.0, std::nullopt};
    month.forecast.units = UnitsChoice::FEET;
    month.forecast.levelsStepMinutes = 30;
    month.forecast.jobs = 3;
    month.format = OutputFormat::JSON;
    const std::vector<const ReportRequest*> requests = {&year, &month, &year, &month};

    std::vector<Outcome> alone;
    for (const ReportRequest* r : requests) alone.push_back(run(context, *r));
    ASSERT_EQ(alone[0].error, "");
    ASSERT_EQ(alone[1].error, "");
    ASSERT_NE(alone[0].bytes, alone[1].bytes);

    std::vector<Outcome> together(requests.size());
    {
        std::vector<std::jthread> threads;
        for (size_t i = 0; i < requests.size(); ++i)
            threads.emplace_back([&, i] { together[i] = run(context, *requests[i]); });
    }
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(together[i].error, "") << i;
        EXPECT_TRUE(together[i].bytes == alone[i].bytes) << "request " << i;
    }
}

}  // namespace
}  // namespace tw
