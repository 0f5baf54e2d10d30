// What predict writes: one csv heading and one json shape for one station or many, a calendar
// that reads back, the graph, and write errors.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

// Runs predict in its output formats and reads the results back with parsers for csv, json,
// iCalendar and PNG files, or compares them byte for byte. Several tests set one format against
// another, with the csv rows as the common measure, so a change to a column, a member or the
// rounding tends to show in more than one test. Others give the program file names and outputs
// that cannot be written and check the message and the status. The heading below is the full list
// of csv columns in their order.
const std::vector<std::string> HEADING = {"station_id", "subregion", "slot", "name",
                                          "latitude",   "longitude", "tz",   "time",
                                          "type",       "height",    "unit", "datum"};

TEST(OutputFormats, CsvHasOneHeadingForOneStationOrMany) {
    const ChildResult one = predict(
        {"--subregion", "44", "--station", "1", "--start", "2027-07-15", "--format", "csv"});
    const ChildResult all = predict(
        {"--subregion", "44", "--station", "1,2,3", "--start", "2027-07-15", "--format", "csv"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(csvHeading(one.out), HEADING);
    EXPECT_EQ(csvHeading(all.out), HEADING);
    const std::vector<CsvRow> rows = csvRows(all.out);
    std::set<std::string> names;
    for (const CsvRow& row : rows) {
        names.insert(row.at("name"));
        EXPECT_EQ(row.at("unit"), "ft");
        EXPECT_EQ(row.at("datum"), "MLLW");
        if (row.at("slot") == "1") {
            EXPECT_EQ(row.at("station_id"), "noaa/9414290");
            EXPECT_EQ(row.at("latitude"), "37.80631");
            EXPECT_EQ(row.at("longitude"), "-122.46589");
        }
        // Rough Point: low-water times and high-water heights are unknown, empty fields.
        if (row.at("slot") == "3") {
            // Comparing the two conditions checks both directions: the time is missing on each low
            // and present on each high. The height on the next line is the other way round.
            EXPECT_EQ(row.at("time").empty(), row.at("type") == "low") << row.at("time");
            EXPECT_EQ(row.at("height").empty(), row.at("type") == "high");
        }
    }
    // The name with a comma survives, quoted.
    EXPECT_EQ(names,
              (std::set<std::string>{"Golden Gate, Fort Point", "Alameda Point", "Rough Point"}));
    // The parsed names would look the same however the comma was protected, so the raw text is
    // searched for the quotes.
    EXPECT_NE(one.out.find(",\"Golden Gate, Fort Point\","), std::string::npos);
}

TEST(OutputFormats, MetresAreHundredthsRoundedOnceFromTheHeightInFeet) {
    // The engine's tenths of a metre (the command's output before) are these rounded again.
    const ChildResult r =
        predict({"--subregion", "44", "--station", "1", "--start", "2027-03-13", "--days", "5",
                 "--time", "standard", "--units", "m", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = csvRows(r.out);
    // The stored rows hold tenths of a metre for the same station and days, one row for each tide
    // in the same order, so the two lists are compared by index.
    const std::vector<CsvRow> earlier =
        readCsvRows(std::string(TIDEWATCH_FIXTURES) + "/cli-expected/station-1-2027-03-13-5-m.csv");
    ASSERT_EQ(rows.size(), earlier.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string& h = rows[i].at("height");
        // The difference counts the point and the digits after it: 1.46 has four characters with
        // the point at index 1, which gives 3.
        EXPECT_EQ(h.size() - h.find('.'), 3u) << h;  // two decimals
        EXPECT_EQ(rows[i].at("unit"), "m");
        const std::string& tenths = earlier[i].at("height");
        // Rounding hundredths to tenths moves a height by at most 0.05, as from 1.45 to 1.5. The
        // small addition takes up the error of the binary fractions at exactly that distance.
        EXPECT_NEAR(std::stod(h), std::stod(tenths), 0.05 + 1e-9) << h << " against " << tenths;
    }
}

TEST(OutputFormats, JsonIsOneObjectOfStations) {
    // Station 1 comes first in both runs, so the same checks hold for a single station and for the
    // whole subregion, and the shape of the document cannot depend on the number of stations.
    for (const char* spec : {"1", "all"}) {
        const ChildResult r = predict({"--subregion", "44", "--station", spec, "--start",
                                       "2027-07-15", "--format", "json", "--time", "standard"});
        if (std::string(spec) == "all") {
            // Station 8's zone is not in the database; standard time needs none.
            ASSERT_EQ(r.status, 0) << r.err;
        }
        const nlohmann::json doc = nlohmann::json::parse(r.out);
        ASSERT_TRUE(doc.is_object());
        ASSERT_EQ(doc.size(), 1u);
        const auto& stations = doc.at("stations");
        EXPECT_EQ(stations.size(), std::string(spec) == "1" ? 1u : 8u);
        const auto& s = stations.at(0);
        EXPECT_EQ(s.at("station_id"), "noaa/9414290");
        EXPECT_EQ(s.at("subregion"), "44");
        EXPECT_EQ(s.at("subregion_name"), "San Francisco Bay");
        EXPECT_EQ(s.at("slot"), 1);
        EXPECT_EQ(s.at("name"), "Golden Gate, Fort Point");
        EXPECT_EQ(s.at("latitude"), 37.80631);
        EXPECT_EQ(s.at("tz"), "America/Los_Angeles");
        EXPECT_EQ(s.at("time_scale"), "standard");
        // The offset is that of winter although the date is in July, because standard time was
        // asked for. The event time below carries the same offset.
        EXPECT_EQ(s.at("time_zone"), "UTC-08:00");
        EXPECT_EQ(s.at("standard_offset"), "-08:00");
        EXPECT_EQ(s.at("datum"), "MLLW");
        EXPECT_EQ(s.at("chart_datum"), "MLLW");
        EXPECT_EQ(s.at("datum_above_chart"), 0);
        EXPECT_EQ(s.at("unit"), "ft");
        EXPECT_EQ(s.at("period").at("start"), "2027-07-15");
        const auto& e = s.at("events").at(0);
        EXPECT_EQ(e.at("time"), "2027-07-15T03:27-08:00");
        EXPECT_EQ(e.at("type"), "low");
        EXPECT_EQ(e.at("height"), -0.26);
        if (std::string(spec) == "all") {
            // Index 2 is slot 3, whose lows have no time and whose highs have no height. What csv
            // leaves empty has to be null in json, with the member still there.
            const auto& rough = stations.at(2);
            bool nullTime = false, nullHeight = false;
            for (const auto& x : rough.at("events")) {
                nullTime = nullTime || x.at("time").is_null();
                nullHeight = nullHeight || x.at("height").is_null();
            }
            EXPECT_TRUE(nullTime && nullHeight);
            EXPECT_TRUE(stations.at(6).at("station_id").is_null());  // no index row
            EXPECT_TRUE(stations.at(6).at("datum").is_null());
        }
    }
}

// One vocabulary: each csv column is the json member of the same name, of the station or of
// its event, with the same value; text gives the same heights to tenths.
TEST(OutputFormats, CsvColumnsAreTheJsonMembersOfTheSameName) {
    // The two stations differ in their usual unit, feet and metres, and no unit is asked for, so
    // the unit has to come from each station.
    const std::vector<std::string> two = {"--subregion", "44",         "--station", "1,4",
                                          "--start",     "2027-07-15", "--days",    "2"};
    // Only the format changes between the runs, so the three outputs describe the same tides. The
    // expectation is not an ASSERT because the lambda returns a value.
    auto run = [&two](const char* format) {
        std::vector<std::string> args = two;
        args.insert(args.end(), {"--format", format});
        const ChildResult r = predict(args);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    const std::vector<CsvRow> rows = csvRows(run("csv"));
    const nlohmann::json stations = nlohmann::json::parse(run("json")).at("stations");
    const std::string text = run("text");
    ASSERT_EQ(stations.size(), 2u);
    // A json number is compared by value, so slot 1 equals the text 1 and trailing zeros do not
    // matter. A null has to match an empty field, and anything else has to be a string with the
    // same text.
    const auto same = [](const nlohmann::json& member, const std::string& column) {
        if (member.is_number()) return !column.empty() && member.get<double>() == std::stod(column);
        if (member.is_null()) return column.empty();
        return member.get<std::string>() == column;
    };
    size_t station = 0, event = 0, checked = 0;
    for (const CsvRow& row : rows) {
        // The rows come grouped by station in the order of the json list. A new station_id
        // therefore means the next station, whose events are counted from 0 again.
        if (row.at("station_id") != stations.at(station).at("station_id")) {
            ++station;
            event = 0;
        }
        const nlohmann::json& s = stations.at(station);
        const nlohmann::json& e = s.at("events").at(event++);
        for (const auto& [column, value] : row) {
            // The event is asked first, so time, type and height come from it and the columns it
            // lacks come from the station. A column that neither has fails the assertion below.
            const nlohmann::json& owner = e.contains(column) ? e : s;
            ASSERT_TRUE(owner.contains(column)) << column;
            EXPECT_TRUE(same(owner.at(column), value)) << column << " " << value;
        }
        // Hundredths in csv and json, the same heights to tenths in text.
        const std::string& height = row.at("height");
        ASSERT_EQ(height.size() - height.find('.'), 3u) << height;
        // In a time such as 2027-07-15T04:27-07:00 the date is the first 10 characters and the
        // clock the 5 from index 11. The offset is left out, as the text line is looked up without
        // it.
        const std::string date = row.at("time").substr(0, 10), clock = row.at("time").substr(11, 5);
        const size_t line = text.find(date + "  " + clock + "  " + row.at("type"));
        ASSERT_NE(line, std::string::npos) << row.at("time");
        // The height column starts 26 characters into the line: 10 for the date, 2 blanks, 5 for
        // the clock, 2 blanks, and 7 for the type with its padding. A change to the layout of the
        // text report has to change this number too.
        const std::string shown = text.substr(line + 26, text.find('\n', line) - line - 26);
        EXPECT_EQ(shown.size() - shown.find('.'), 2u) << shown;
        EXPECT_LE(std::fabs(std::stod(shown) - std::stod(height)), 0.05 + 1e-9) << shown;
        ++checked;
    }
    // The index has moved exactly once, so both stations had rows. The count on the next line
    // guards against a short csv that would have left little to compare.
    EXPECT_EQ(station, 1u);
    EXPECT_GT(checked, 12u);
    EXPECT_EQ(stations.at(0).at("unit"), "ft");
    EXPECT_EQ(stations.at(1).at("unit"), "m");

    // The regions: subregion is the code and subregion_name the name there too.
    const ChildResult csv = runTidewatch({"--data", CLI_FIXTURE, "regions", "--format", "csv"});
    const ChildResult json = runTidewatch({"--data", CLI_FIXTURE, "regions", "--format", "json"});
    const std::vector<CsvRow> regions = csvRows(csv.out);
    ASSERT_FALSE(regions.empty());
    const nlohmann::json first = nlohmann::json::parse(json.out).at("regions").at(0);
    // The region number is a json number and has to be converted from the csv text, while the
    // subregion code is text in both and keeps its form.
    EXPECT_EQ(first.at("region"), std::stoi(regions.front().at("region")));
    EXPECT_EQ(first.at("region_name"), regions.front().at("region_name"));
    EXPECT_EQ(first.at("subregions").at(0).at("subregion"), regions.front().at("subregion"));
    EXPECT_EQ(first.at("subregions").at(0).at("subregion_name"),
              regions.front().at("subregion_name"));
}

// libical keeps the place of the walk inside the calendar, so the next call continues from the
// first one on the same calendar. The pointers still belong to the calendar and must not be used
// once it is freed.
std::vector<icalcomponent*> eventsOf(icalcomponent* calendar) {
    std::vector<icalcomponent*> out;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        out.push_back(c);
    return out;
}

TEST(OutputFormats, CalendarReadsBackWithAnEventPerKnownHighAndLow) {
    // The list ends with the option --format, so that each copy only has to add its value.
    const std::vector<std::string> args = {"--subregion", "44",      "--station",
                                           "1,3",         "--start", "2027-07-15",
                                           "--days",      "2",       "--format"};
    std::vector<std::string> ics = args, csv = args;
    ics.push_back("ics");
    csv.push_back("csv");
    const ChildResult r = predict(ics);
    ASSERT_EQ(r.status, 0) << r.err;
    icalcomponent* calendar = icalparser_parse_string(r.out.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    // libical puts error properties into a component where it could not read a line, so a calendar
    // can be returned and still hold errors. This counts them.
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    // One event per csv row with a time and a height, at the same instant.
    std::vector<std::string> expected;
    for (const CsvRow& row : csvRows(predict(csv).out)) {
        // Each tide of slot 3 lacks its time or its height, so that station adds no event and the
        // calendar holds those of station 1 alone.
        if (row.at("time").empty() || row.at("height").empty()) continue;
        // The instant is written in UTC, so 04:27-07:00 on 15 July 2027 becomes 20270715T112700Z,
        // the form that libical gives for the start of an event.
        expected.push_back(date::format("%Y%m%dT%H%M00Z", parseIsoTime(row.at("time"))->instant));
    }
    std::vector<std::string> starts;
    std::set<std::string> uids;
    for (icalcomponent* e : eventsOf(calendar)) {
        const icaltimetype start = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(icaltime_is_utc(start));
        starts.push_back(icaltime_as_ical_string(start));
        uids.insert(icalcomponent_get_uid(e));
        EXPECT_NE(icalcomponent_get_first_property(e, ICAL_DTSTAMP_PROPERTY), nullptr);
    }
    // Both lists are compared in order, so the events have to follow the csv rows and none may be
    // missing or added.
    EXPECT_EQ(starts, expected);
    // The UIDs are in a set, so its size falls below the number of events when two of them share
    // one.
    EXPECT_EQ(uids.size(), starts.size());
    const std::string summary = icalcomponent_get_summary(eventsOf(calendar).front());
    // The height is the -0.26 of the json output shown to tenths, and the name keeps its plain
    // comma once the calendar's escaping has been undone.
    EXPECT_EQ(summary, "Low water -0.3 ft, Golden Gate, Fort Point");
    icalcomponent_free(calendar);

    // Made again, the calendar has the same UIDs, so that importing it updates the events.
    icalcomponent* again = icalparser_parse_string(predict(ics).out.c_str());
    std::set<std::string> againUids;
    for (icalcomponent* e : eventsOf(again)) againUids.insert(icalcomponent_get_uid(e));
    EXPECT_EQ(againUids, uids);
    icalcomponent_free(again);
}

// A station file may name a station with blanks alone, and calendar programs read a LOCATION
// of blanks as one without a value: an error, the property dropped.
TEST(OutputFormats, CalendarOfAStationNamedWithBlanksReadsBackWithoutError) {
    // The test changes a station file, so it works on a copy and leaves the shared fixture as it
    // is.
    TempDir dir;
    copyTree(CLI_FIXTURE, dir.path());
    const std::filesystem::path file = dir.path() / "SUBSTA" / "SUBREG.44";
    std::string text = readFile(file);
    const std::string nameLine = "2,Alameda Point\r\n";
    // Checked before the replacement, because replace throws when it is given npos as its
    // position.
    ASSERT_NE(text.find(nameLine), std::string::npos);
    text.replace(text.find(nameLine), nameLine.size(), "2,\"   \"\r\n");
    writeFile(file, text);
    const std::vector<std::string> args = {"--subregion", "44",         "--station", "2",
                                           "--start",     "2027-07-15", "--format",  "ics"};
    const ChildResult r = predict(args, dir.path().string());
    ASSERT_EQ(r.status, 0) << r.err;
    icalcomponent* calendar = icalparser_parse_string(r.out.c_str());
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    // Every high and low is there as with the station's name.
    icalcomponent* asNamed = icalparser_parse_string(predict(args).out.c_str());
    ASSERT_NE(asNamed, nullptr);
    // Two empty calendars would have equal counts, so the comparison below needs at least one
    // event.
    EXPECT_FALSE(eventsOf(calendar).empty());
    EXPECT_EQ(eventsOf(calendar).size(), eventsOf(asNamed).size());
    icalcomponent_free(asNamed);
    icalcomponent_free(calendar);
}

TEST(OutputFormats, TheGraphGoesToAPngFileOrAloneToStandardOutput) {
    TempDir tmp;
    const std::vector<std::string> station = {"--station-id", "9414290", "--start", "2027-07-15"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = station;
        args.insert(args.end(), extra.begin(), extra.end());
        return predict(args);
    };
    const ChildResult out = with({"--graph", "-"});
    ASSERT_EQ(out.status, 0) << out.err;
    // These eight bytes open every PNG file. Finding them at the very start shows that no report
    // text comes before the picture.
    EXPECT_EQ(out.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The extension is in capitals, so the check of the file name must not depend on case.
    const std::string file = (tmp.path() / "g.PNG").string();
    const ChildResult toFile = with({"--graph", file});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    // Standard output and file get the same bytes, so the picture may not hold anything that
    // changes from run to run, such as the time of writing.
    EXPECT_EQ(readFile(file), out.out);
    EXPECT_NE(toFile.out.find("Golden Gate"), std::string::npos);  // the report still comes

    // A name of the wrong kind is a mistake in the command and ends with 2. The next case has a
    // good name in a directory that does not exist, which is a failed write and ends with 1.
    const ChildResult wrong = with({"--graph", (tmp.path() / "g.jpg").string()});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("is not a .png file name"), std::string::npos) << wrong.err;
    const ChildResult unwritable = with({"--graph", (tmp.path() / "no" / "g.png").string()});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write the graph to "), std::string::npos);
    EXPECT_NE(unwritable.err.find(": No such file or directory\n"), std::string::npos)
        << unwritable.err;
}

// The printout's listing takes a graph as every other format does: the same picture, the
// listing unchanged beside it.
TEST(OutputFormats, TheTableComesWithItsGraph) {
    TempDir tmp;
    const std::vector<std::string> station = {"--station-id", "9414290", "--start", "2027-07-15"};
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = station;
        args.insert(args.end(), extra.begin(), extra.end());
        return predict(args);
    };
    const ChildResult table = with({"--format", "table"});
    const ChildResult picture = with({"--graph", "-"});
    ASSERT_EQ(table.status, 0) << table.err;
    ASSERT_EQ(picture.status, 0) << picture.err;

    const std::string file = (tmp.path() / "g.png").string();
    const ChildResult both = with({"--format", "table", "--graph", file});
    EXPECT_EQ(both.status, 0) << both.err;
    // The picture goes to a file here, so the listing has to match the run without a graph to the
    // byte.
    EXPECT_EQ(both.out, table.out);
    EXPECT_EQ(readFile(file), picture.out);

    // When both want standard output the graph has it alone and the listing is left out, since
    // text around it would spoil the picture.
    const ChildResult alone = with({"--format", "table", "--graph", "-"});
    EXPECT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(alone.out, picture.out);
}

// On Linux each write to /dev/full fails for want of space, which stands for a full disk without
// filling one. A report, a list of stations and a binary picture are tried, as each could reach
// standard output by its own way.
TEST(OutputFormats, AFullDiskIsAMessageAndStatus1) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--data", CLI_FIXTURE, "predict", "--station-id", "9414290",
                                   "--days", "30"},
          {"--data", CLI_FIXTURE, "stations"},
          {"--data", CLI_FIXTURE, "predict", "--station-id", "9414290", "--graph", "-"}}) {
        const ChildResult r = runTidewatch(args, {}, {}, "/dev/full");
        // The third argument is the name of the command, so a failure tells which of the runs it
        // was, at least between predict and stations.
        EXPECT_EQ(r.status, 1) << args[2];
        EXPECT_NE(r.err.find("cannot write to standard output: No space left on device"),
                  std::string::npos)
            << r.err;
    }
}

}  // namespace
}  // namespace tw::test
