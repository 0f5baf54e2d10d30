// Printed tide tables read back as a reader would: a year is the station's sheet and twelve
// month pages, and every high and low of the csv for the same options stands in its day's row
// on its month's page, with the day's sunrise, sunset and the moon's phases.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

// Prints tide tables to PDF through the program, reads the pages back as text and holds them
// against the csv and text output for the same options. pdfTables makes the file and returns its
// pages, the station's sheet first and its months after it; dayRows turns a month page into rows
// keyed by day. csvEvents supplies the expected events with heights as the tables print them, and
// findWords joins the two sides by looking for an event's words in its day's row. The tests run on
// the fixture data, the first one also on the bundled data.
const std::string BUNDLED = TIDEWATCH_SOURCE_DIR "/data";

// Splits at runs of whitespace, so the width of the gaps between columns in the page text makes no
// difference.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Each page's rows by their day of the month: the words after the day and its weekday.
std::map<int, std::vector<std::string>> dayRows(const std::string& page) {
    static const std::regex row(R"re(^\s*(\d{1,2}) (Mon|Tue|Wed|Thu|Fri|Sat|Sun)\s(.*)$)re");
    std::map<int, std::vector<std::string>> rows;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        // The whole line must match, so titles and column heads drop out. "  5 Mon 03:12 5.1"
        // becomes key 5 with the words 03:12 and 5.1. A second line for the same day would replace
        // the first.
        if (std::regex_match(line, m, row)) rows[std::stoi(m[1])] = words(m[3]);
    }
    return rows;
}

// The caller owns the directory, so the PDF outlives this call and can be examined again, as the
// paper size is. Checks here are EXPECT because ASSERT cannot be used in a function that returns a
// value. Anything on the error stream fails the test, even with status 0.
std::vector<std::string> pdfTables(std::vector<std::string> options, const std::string& data,
                                   const TempDir& tmp) {
    const std::string pdf = (tmp.path() / "tables.pdf").string();
    std::vector<std::string> args = {"--data", data, "predict"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--format", "pdf"});
    const ChildResult r = runTidewatch(args, std::nullopt, {}, pdf);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return pdfPages(pdf);
}

// An event in the very strings a table row shows, so it is compared as words and not as numbers.
// Month 0 marks an event without a time, whose day must not be read.
struct Listed {
    int month;  // 1..12
    int day;
    std::string clock;   // or --:--
    std::string height;  // or ---.-
    std::string type;
};

// Runs the command twice: csv gives the dates, clocks and types, then text replaces each height
// with its rounded form.
std::vector<Listed> csvEvents(const std::vector<std::string>& options, const std::string& data) {
    std::vector<std::string> all = options;
    all.insert(all.end(), {"--format", "csv"});
    const ChildResult r = predict(all, data);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<Listed> events;
    for (const CsvRow& row : csvRows(r.out)) {
        const std::string& time = row.at("time");
        Listed e;
        e.type = row.at("type");
        e.height = row.at("height").empty() ? "---.-" : row.at("height");
        if (time.empty()) {
            e.clock = "--:--";
            e.month = 0;  // a time the data leave unknown: its day is the reference's
        } else {
            // Fixed positions: "2027-07-15 03:12" gives month 7, day 15 and clock 03:12; whatever
            // follows the minutes is dropped.
            e.month = std::stoi(time.substr(5, 2));
            e.day = std::stoi(time.substr(8, 2));
            e.clock = time.substr(11, 5);
        }
        events.push_back(e);
    }
    // The tables show the heights to tenths, as text does: taken from text, line for line.
    all = options;
    const ChildResult text = predict(all, data);
    std::istringstream lines(text.out);
    size_t next = 0;
    for (std::string line; std::getline(lines, line);) {
        // Only lines shaped like a dated event pass. The length is tested first, which keeps the
        // two character lookups in range, and the last condition keeps events[next] valid below.
        if (line.size() < 19 || line[4] != '-' || line[10] != ' ' || next >= events.size())
            continue;
        std::istringstream words(line);
        std::string date, clock, type, height;
        words >> date >> clock >> type >> height;
        // Both outputs must list the events in the same order. A line of another type is passed
        // over without advancing, and the count after the loop shows whether an event was left
        // unmatched.
        if (type != events[next].type) continue;
        events[next++].height = height;
    }
    EXPECT_EQ(next, events.size());
    return events;
}

// Whether the row holds the words one after the other, from position from; where they end.
std::optional<size_t> findWords(const std::vector<std::string>& row,
                                const std::vector<std::string>& wanted, size_t from) {
    // Adding on the left avoids the wraparound that row.size() - wanted.size() would give when the
    // row is the shorter. In the row 03:12 5.1 09:40 0.3, the words 09:40 0.3 match at 2 and the
    // result is 4, where a search for the next event can start.
    for (size_t i = from; i + wanted.size() <= row.size(); ++i)
        if (std::equal(wanted.begin(), wanted.end(), row.begin() + static_cast<long>(i)))
            return i + wanted.size();
    return std::nullopt;
}

TEST(TideTables, AYearIsTheSheetAndTwelveMonthsWithEveryCsvEventInItsDaysRow) {
    const struct {
        const char* what;
        std::vector<std::string> station;
        std::string data;
    } cases[] = {
        {"a reference station, north", {"--subregion", "44", "--station", "1"}, CLI_FIXTURE},
        {"a subordinate station, north", {"--subregion", "44", "--station", "2"}, CLI_FIXTURE},
        {"a reference station of the bundled data, south",
         {"--station-id", "ticon/auckland-070a-nzl-uhslc_rq"},
         BUNDLED},
        {"a subordinate station of the bundled data, south",
         {"--station-id", "noaa/TPT2819"},
         BUNDLED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = c.station;
        // 2027 has 365 days, so the run ends on December 31: one sheet and twelve months make the
        // 13 pages.
        options.insert(options.end(), {"--start", "2027-01-01", "--days", "365"});
        TempDir tmp;
        const std::vector<std::string> pages = pdfTables(options, c.data, tmp);
        ASSERT_EQ(pages.size(), 13u);
        EXPECT_NE(pages[0].find("Tide tables"), std::string::npos) << pages[0];
        std::vector<std::map<int, std::vector<std::string>>> rows;
        for (size_t m = 1; m <= 12; ++m) {
            rows.push_back(dayRows(pages[m]));
            EXPECT_EQ(
                rows.back().size(),
                static_cast<size_t>(static_cast<unsigned>(
                    (date::year{2027} / date::month(static_cast<unsigned>(m)) / date::last).day())))
                << "month " << m;
        }
        // The tides in order along their day's row.
        std::map<std::pair<int, int>, size_t> along;
        size_t tides = 0;
        for (const Listed& e : csvEvents(options, c.data)) {
            ASSERT_GT(e.month, 0);
            const std::vector<std::string>& row = rows[e.month - 1][e.day];
            // The search begins where the day's previous tide ended, 0 for the first, so one
            // printed pair cannot serve two events and the order is checked too. After a miss the
            // position stays, and later tides are still looked for.
            const std::optional<size_t> end =
                findWords(row, {e.clock, e.height}, along[{e.month, e.day}]);
            EXPECT_TRUE(end) << e.type << " " << e.clock << " " << e.height << " on " << e.month
                             << "-" << e.day;
            if (end) along[{e.month, e.day}] = *end;
            ++tides;
        }
        // Keeps the loop from passing because the csv held few or no events.
        EXPECT_GT(tides, 700u);

        // The sun's times and the moon's phases on their days.
        std::vector<std::string> withSky = options;
        // Only the csv run gets these options; the pages were printed without them and must show
        // the sun and the phases all the same.
        withSky.insert(withSky.end(), {"--sun", "--moon"});
        size_t sky = 0;
        for (const Listed& e : csvEvents(withSky, c.data)) {
            if (e.type != "sunrise" && e.type != "sunset" &&
                e.type.find("moon") == std::string::npos &&
                e.type.find("quarter") == std::string::npos)
                continue;
            // These two contain "moon" and so get through the filter above, but they are not
            // phases.
            if (e.type == "moonrise" || e.type == "moonset") continue;
            EXPECT_TRUE(findWords(rows[e.month - 1][e.day], {e.clock}, 0))
                << e.type << " " << e.clock << " on " << e.month << "-" << e.day;
            ++sky;
        }
        // A sunrise and a sunset on each of 365 days make 730, so phases must be among the matches
        // to exceed it.
        EXPECT_GT(sky, 730u);
    }
}

TEST(TideTables, UnknownTimesAndHeightsStandAsDashes) {
    TempDir tmp;
    const std::vector<std::string> options = {"--subregion", "44",         "--station", "3",
                                              "--start",     "2027-07-01", "--days",    "31"};
    const std::vector<std::string> pages = pdfTables(options, CLI_FIXTURE, tmp);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("--:-- and ---.-"), std::string::npos) << pages[0];
    const std::map<int, std::vector<std::string>> rows = dayRows(pages[1]);
    // Stops here if rows are missing, since the loop below would check nothing on an empty map.
    ASSERT_EQ(rows.size(), 31u);
    // Each day a low of unknown time and a high of unknown height, or more.
    for (const auto& [day, row] : rows) {
        EXPECT_TRUE(findWords(row, {"--:--"}, 0)) << day;
        EXPECT_TRUE(std::find(row.begin(), row.end(), "---.-") != row.end()) << day;
    }
}

TEST(TideTables, TheClocksChangesAreSaidOnTheirDays) {
    TempDir tmp;
    const std::vector<std::string> pages = pdfTables(
        {"--subregion", "44", "--station", "1", "--start", "2027-03-01", "--end", "2027-11-30"},
        CLI_FIXTURE, tmp);
    // The sheet and the nine months March to November, so pages[1] is March and pages[9] November.
    ASSERT_EQ(pages.size(), 10u);
    EXPECT_NE(pages[1].find("local time in America/Los_Angeles, PST (UTC-08:00)"),
              std::string::npos)
        << pages[1];
    // True when the words stand side by side in that day's row; a day without a row counts as not
    // saying them.
    const auto rowSays = [](const std::string& page, int day, const std::vector<std::string>& w) {
        const auto rows = dayRows(page);
        return rows.contains(day) && findWords(rows.at(day), w, 0).has_value();
    };
    EXPECT_TRUE(rowSays(pages[1], 14, {"PDT", "from", "03:00"})) << pages[1];
    EXPECT_FALSE(rowSays(pages[1], 13, {"PDT"}));
    EXPECT_TRUE(rowSays(pages[9], 7, {"PST", "from", "01:00"})) << pages[9];
}

TEST(TideTables, SeveralStationsInTurnOnLetterPaperTheSameOnAnyNumberOfThreads) {
    const std::vector<std::string> options = {"--subregion", "44",         "--station", "1,2,4,5",
                                              "--start",     "2027-07-15", "--days",    "30",
                                              "--paper",     "letter"};
    TempDir one;
    std::vector<std::string> alone = options;
    alone.insert(alone.end(), {"--jobs", "1"});
    const std::vector<std::string> pages = pdfTables(alone, CLI_FIXTURE, one);
    // Each station's sheet, then July from the 15th and August to the 13th.
    ASSERT_EQ(pages.size(), 12u);
    const char* names[] = {"Golden Gate, Fort Point", "Alameda Point", "Half Hour Harbour",
                           "Sydney Cove"};
    for (size_t s = 0; s < 4; ++s) {
        EXPECT_NE(pages[s * 3].find(names[s]), std::string::npos) << s;
        // Page numbers run on through all stations: the third one's sheet is pages[6], printed as
        // page 7.
        EXPECT_NE(pages[s * 3].find("Page " + std::to_string(s * 3 + 1) + " of 12"),
                  std::string::npos);
        const auto july = dayRows(pages[s * 3 + 1]);
        ASSERT_FALSE(july.empty());
        EXPECT_EQ(july.begin()->first, 15);
        EXPECT_EQ(dayRows(pages[s * 3 + 2]).rbegin()->first, 13);
    }
    TempDir many;
    std::vector<std::string> threads = options;
    threads.insert(threads.end(), {"--jobs", "4"});
    // Compares the text page by page. The second directory keeps this run from overwriting the
    // first file, whose page size is read next.
    EXPECT_EQ(pdfTables(threads, CLI_FIXTURE, many), pages);
    // Letter paper in points, 72 to the inch: 8.5 by 11 inches.
    EXPECT_EQ(pdfPageSize((one.path() / "tables.pdf").string()), "612 x 792");
}

}  // namespace
}  // namespace tw::test
