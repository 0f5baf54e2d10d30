// The commands on the bundled catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "common/csv_records.h"
#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/file_text.h"

namespace tw::test {
namespace {

// Both halves are string literals joined at compile time, so the macro must expand to a quoted
// path. The tests pass this directory to the commands and also read its files directly, so output
// and expectation come from the same data.
const std::string BUNDLED = TIDEWATCH_SOURCE_DIR "/data";

// "44/170": where the index puts a station id (slots change when the data is regenerated).
std::string placeOf(const std::string& id) {
    const CsvReadResult index = readCsvRecords(readFile(BUNDLED + "/STATIONS.csv"));
    const std::vector<std::string>& heading = index.records.front();
    // The name must stand in the heading. For an absent one std::find gives end(), and the result
    // would be heading.size(), an index past the row.
    const auto column = [&](const char* name) {
        return static_cast<size_t>(std::find(heading.begin(), heading.end(), name) -
                                   heading.begin());
    };
    // The heading row is walked too, but its id cell holds the word "id", which matches no station
    // id.
    for (const auto& row : index.records)
        if (row[column("id")] == id) return row[column("subregion")] + "/" + row[column("slot")];
    // The ASSERT macros need a function that returns void, so this records the failure and goes on
    // with an empty place, which equals no "subregion/slot" text.
    ADD_FAILURE() << id << " is not in the index";
    return {};
}

TEST(CommandsOnBundledData, StationsListsEveryStationOfTheIndexWithItsId) {
    const ChildResult all = stations({"--format", "csv"}, BUNDLED);
    ASSERT_EQ(all.status, 0) << all.err;
    const CsvReadResult index = readCsvRecords(readFile(BUNDLED + "/STATIONS.csv"));
    ASSERT_EQ(index.error, "");
    const std::vector<CsvRow> rows = csvRows(all.out);
    // The index records include the heading and csvRows does not, hence the one added here and in
    // the index i + 1 below. The size check also keeps that index in range.
    ASSERT_EQ(rows.size() + 1, index.records.size());
    size_t idColumn = 0;
    while (index.records.front()[idColumn] != "id") ++idColumn;
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].at("station_id"), index.records[i + 1][idColumn]) << i;

    // The history file's station is found by name where it says.
    const ChildResult golden = stations({"--search", "golden gate"}, BUNDLED);
    // The slot is what follows the last comma of the history file, cut at the carriage return.
    // Padding to four columns puts a slot of 170 behind one space, as the station table prints it.
    const std::string record = readFile(BUNDLED + "/HISTORY.DAT");
    std::string slot = record.substr(record.rfind(',') + 1);
    slot = slot.substr(0, slot.find('\r'));
    const std::string expected = "44         " + std::string(4 - slot.size(), ' ') + slot +
                                 "  San Francisco (Golden Gate)    9414290";
    EXPECT_NE(golden.out.find(expected), std::string::npos) << golden.out;
}

TEST(CommandsOnBundledData, AYearOfKeyWestAsCsv) {
    const ChildResult r =
        predict({"--name", "key west", "--days", "366", "--format", "csv"}, BUNDLED);
    ASSERT_EQ(r.status, 0) << r.err;
    std::set<std::string> days;
    std::string previousType;
    for (const CsvRow& row : csvRows(r.out)) {
        EXPECT_EQ(row.at("name"), "Key West");
        EXPECT_EQ(row.at("station_id"), "noaa/8724580");
        // Two rows in succession may not share a type, so a lost or doubled tide shows up here.
        // The first row is compared with an empty string.
        EXPECT_NE(row.at("type"), previousType);
        previousType = row.at("type");
        const std::optional<IsoTime> t = parseIsoTime(row.at("time"));
        ASSERT_TRUE(t) << row.at("time");
        days.insert(t->date);
    }
    // Without --start the test depends on no date. The set counts a day once however many tides it
    // has, so 366 means that no day went without one.
    EXPECT_EQ(days.size(), 366u);
}

TEST(CommandsOnBundledData, StationsByIdNameAndPosition) {
    const std::string goldenGate = placeOf("noaa/9414290");
    const std::string eckernfoerde = placeOf("ticon/eckernfrde-9610045-deu-wsv");
    const struct {
        std::vector<std::string> choice;
        std::string place;
    } cases[] = {
        {{"--station-id", "noaa/9414290"}, goldenGate},
        {{"--station-id", "9414290"}, goldenGate},
        {{"--name", "golden gate"}, goldenGate},
        {{"--near", "37.81,-122.47"}, goldenGate},
        {{"--name", "eckernforde"}, eckernfoerde},
        {{"--name", "Eckernförde"}, eckernfoerde},
        {{"--name", "key west"}, placeOf("noaa/8724580")},
    };
    // Each way of naming a station has to lead to the place the index gives for its id. The first
    // csv row is enough, as the station columns repeat on each row.
    for (const auto& c : cases) {
        std::vector<std::string> args = c.choice;
        args.insert(args.end(), {"--start", "2027-07-15", "--format", "csv"});
        const ChildResult r = predict(args, BUNDLED);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<CsvRow> rows = csvRows(r.out);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().at("subregion") + "/" + rows.front().at("slot"), c.place)
            << c.choice.back();
    }
}

TEST(CommandsOnBundledData, AWeekOfGoldenGateTidesNearAPositionInItsClockTime) {
    // The week of the autumn change: PDT until 7 November 2027 02:00, PST after.
    const ChildResult r = predict(
        {"--near", "37.81,-122.47", "--start", "2027-11-03", "--days", "7", "--format", "csv"},
        BUNDLED);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = csvRows(r.out);
    // Tides turn roughly every 6.2 hours, which makes about 27 in seven days, so 24 leaves room at
    // both ends of the week.
    ASSERT_GT(rows.size(), 24u);
    std::set<std::string> days;
    for (const CsvRow& row : rows) {
        EXPECT_EQ(row.at("name"), "San Francisco (Golden Gate)");
        const std::optional<IsoTime> t = parseIsoTime(row.at("time"));
        ASSERT_TRUE(t);
        // 02:00 PDT is 09:00 UTC, seven hours on, so the change is tested on the instant and not
        // on the clock, which shows the hour from 01:00 twice that night. The offsets are minutes:
        // -420 is UTC-07:00 and -480 is UTC-08:00.
        const bool summer =
            t->instant < date::sys_days(date::year{2027} / 11 / 7) + std::chrono::hours(9);
        EXPECT_EQ(t->offset, std::chrono::minutes(summer ? -420 : -480)) << row.at("time");
        days.insert(t->date);
    }
    EXPECT_EQ(days.size(), 7u);
    // ISO dates sort as text in the order of time, so the ends of the set are the first and last
    // day.
    EXPECT_EQ(*days.begin(), "2027-11-03");
    EXPECT_EQ(*days.rbegin(), "2027-11-09");
    const ChildResult text =
        predict({"--near", "37.81,-122.47", "--start", "2027-11-03", "--days", "7"}, BUNDLED);
    EXPECT_NE(text.out.find("Times in PDT (UTC-07:00)\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Times in PST (UTC-08:00)\n"), std::string::npos);
    EXPECT_NE(text.out.find("Distance: 0.5 km (0.3 nm) from 37.8100 N, 122.4700 W\n"),
              std::string::npos);
}

// Every line of a day of the whole catalogue as a calendar (some 180,000 lines, names with
// accents among them): a CRLF and nothing else ends it, it holds at most 75 octets, and a fold
// is a line break before a space that carries text on and parts no character; unfolded, each
// line is a property.
TEST(CommandsOnBundledData, EveryLineOfAWholeCatalogueDayAsACalendarIsFoldedRight) {
    const ChildResult r = predict({"--subregion", "all", "--station", "all", "--start",
                                   "2027-01-01", "--days", "1", "--format", "ics"},
                                  BUNDLED);
    ASSERT_EQ(r.status, 0) << r.err;
    // The loop below relies on this: with a CRLF at the very end, each search for the next one
    // succeeds and end is never npos.
    ASSERT_TRUE(r.out.ends_with("\r\nEND:VCALENDAR\r\n"));
    size_t folds = 0;
    std::vector<std::string> wrong;  // shown with their CR and LF bytes
    for (size_t at = 0, end = 0; at < r.out.size(); at = end + 2) {
        end = r.out.find("\r\n", at);
        const std::string_view line(r.out.data() + at, end - at);
        const bool fold = line.starts_with(' ');
        folds += fold;
        // The size leaves out the CRLF. A stray CR or LF inside the line fails the second test.
        // UTF-8 continuation bytes have the form 10xxxxxx, so a fold that starts with one has cut
        // a character: ö is C3 B6, and B6 & C0 is 80. An unfolded line needs its colon or
        // semicolon before any blank; with no blank at all find_first_of gives npos, which is
        // larger than any position.
        const bool right = line.size() <= 75 && line.find_first_of("\r\n") == std::string::npos &&
                           (fold ? line.size() > 1 && (line[1] & 0xC0) != 0x80
                                 : line.find_first_of(":;") < line.find_first_of(" \t"));
        if (right) continue;
        std::string shown;
        for (char c : line) shown += c == '\r' ? "<CR>" : c == '\n' ? "<LF>" : std::string(1, c);
        wrong.push_back(shown);
    }
    // Without this the check would also pass on output that never folds a line.
    EXPECT_GT(folds, 10000u);
    EXPECT_EQ(wrong.size(), 0u) << "the first: \"" << (wrong.empty() ? "" : wrong.front()) << "\"";
}

}  // namespace
}  // namespace tw::test
