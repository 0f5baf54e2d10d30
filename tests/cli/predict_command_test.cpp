/*
 * Runs the built program's predict command on a small fixture and checks what it prints as text,
 * CSV and JSON, along with its exit status and error line. Most tests build an option list, pass
 * it through predict and split the output with csvRows; one calls utcOffsetText directly. Expected
 * values are either written out in full or derived from a second run, such as a reference station
 * or the same station in feet. The fixture is shared and only read: the test that needs broken
 * station files adds them to a temporary copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/predict_report.h"
#include "support/run_binary.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

const std::string FIXTURE = TIDEWATCH_FIXTURES "/engine";

// Puts --data ahead of the command name and the options after it. The second parameter lets a test
// use a changed copy of the fixture.
test::BinaryResult predict(const std::vector<std::string>& options,
                           const std::string& data = FIXTURE) {
    std::vector<std::string> args = {"--data", data, "predict"};
    args.insert(args.end(), options.begin(), options.end());
    return test::runTidewatch(args);
}

// getline drops the final newline without adding an empty last entry, while blank lines in the
// middle stay as empty strings.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Splits on every comma and knows nothing of quotes, so it suits only output whose fields hold no
// commas. Empty fields are kept: "2027-07-15,,low,-0.3,ft" gives five fields with an empty second
// one. Row 0 is the header.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : lines(text)) {
        std::vector<std::string> fields;
        size_t from = 0;
        while (true) {
            const size_t comma = line.find(',', from);
            // For the last field the length is npos, which makes substr take the rest of the line.
            fields.push_back(line.substr(from, comma == std::string::npos ? comma : comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        rows.push_back(fields);
    }
    return rows;
}

// Counts from the day of the month alone, so differences are right only between dates in one
// month. The 15th at 04:32 gives 15 * 1440 + 272 = 21872.
int minuteOf(const std::string& date, const std::string& hhmm) {
    const int day = std::stoi(date.substr(8, 2));
    return day * 1440 + std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3, 2));
}

// Compares the whole block, so column widths, blank lines and the final newline are fixed here, as
// is text being the default format.
TEST(PredictCommand, TextBlockOfOneStation) {
    const test::BinaryResult r =
        predict({"--subregion", "44", "--station", "2", "--start", "2027-07-15", "--days", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "Station 2: Alameda Point\n"
              "Subregion 44: San Francisco Bay\n"
              "Reference station: GOLDGATE\n"
              "Times in UTC-08:00, heights in ft\n"
              "\n"
              "Date        Time   Type  Height\n"
              "2027-07-15  04:32  low     -0.3\n"
              "2027-07-15  11:30  high     4.8\n"
              "2027-07-15  15:28  low      3.5\n"
              "2027-07-15  21:19  high     7.1\n"
              "2027-07-16  05:13  low     -0.4\n"
              "2027-07-16  12:08  high     5.0\n"
              "2027-07-16  16:19  low      3.5\n"
              "2027-07-16  22:03  high     7.1\n");
}

// Pairs the events of station 2 with those of station 1 by type and exact time shift, then
// recomputes each height from its partner. Both stations come from one run, so they cover the same
// period.
TEST(PredictCommand, SubordinateStationIsTheReferenceShiftedAndScaled) {
    // Station 2: high water +0 h 52 min, ratio 1.12, +0.1 ft; low water +1 h 05 min.
    const test::BinaryResult ref = predict({"--subregion", "44", "--station", "1,2", "--start",
                                            "2027-07-15", "--days", "5", "--format", "csv"});
    ASSERT_EQ(ref.status, 0) << ref.err;
    std::vector<std::vector<std::string>> reference, subordinate;
    const auto rows = csvRows(ref.out);
    // With more than one station asked for, each row starts with a station column, which moves the
    // other columns one place to the right.
    ASSERT_EQ(rows[0],
              (std::vector<std::string>{"station", "date", "time", "type", "height", "unit"}));
    for (size_t i = 1; i < rows.size(); ++i)
        (rows[i][0] == "1" ? reference : subordinate).push_back(rows[i]);
    // Makes sure there are enough events to compare; with empty lists the loops below would check
    // nothing.
    ASSERT_GT(reference.size(), 15u);
    int matched = 0;
    for (const auto& s : subordinate) {
        for (const auto& r : reference) {
            if (r[3] != s[3]) continue;
            const int shift = r[3] == "high" ? 52 : 65;
            // Printed times are whole minutes and so are the shifts, so partners differ by exactly
            // this much. A reference high at 10:38 pairs with 11:30, 52 minutes later.
            if (minuteOf(s[1], s[2]) - minuteOf(r[1], r[2]) != shift) continue;
            ++matched;
            // A reference high of 4.2 ft gives 1.12 * 4.2 + 0.1 = 4.804, printed as 4.8. Lows keep
            // their height. The reference height read here is already rounded to tenths, hence the
            // tolerance; the 1e-9 absorbs floating-point error when the difference is a full
            // tenth.
            const double expected = r[3] == "high" ? 1.12 * std::stod(r[4]) + 0.1 : std::stod(r[4]);
            EXPECT_NEAR(std::stod(s[4]), expected, 0.1 + 1e-9) << s[1] << " " << s[2];
        }
    }
    // All but events pushed across the period's edges by the shift.
    EXPECT_GE(matched, static_cast<int>(subordinate.size()) - 2);
}

// The start just before a leap day makes the period cross both 29 February and a month end.
TEST(PredictCommand, OnlyTheRequestedDaysInTimeOrder) {
    for (const char* days : {"1", "3", "31"}) {
        const test::BinaryResult r = predict({"--subregion", "44", "--station", "1", "--start",
                                              "2028-02-28", "--days", days, "--format", "csv"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = csvRows(r.out);
        // A single station gets no station column, so the date is field 0 here.
        ASSERT_EQ(rows[0], (std::vector<std::string>{"date", "time", "type", "height", "unit"}));
        const int n = std::stoi(days);
        EXPECT_GE(rows.size() - 1, static_cast<size_t>(3 * n)) << days;
        EXPECT_EQ(rows[1][0], "2028-02-28");
        // The start counts as day one: three days are 28 and 29 February and 1 March; 31 days are
        // those two in February plus 29 in March.
        const char* last = n == 1 ? "2028-02-28" : n == 3 ? "2028-03-01" : "2028-03-29";
        EXPECT_EQ(rows.back()[0], last);
        for (size_t i = 2; i < rows.size(); ++i) {
            // Zero-padded year, month, day, hour and minute sort as text in time order, so joining
            // date and time is enough. The strict comparison also rules out two events in the same
            // minute.
            EXPECT_LT(rows[i - 1][0] + rows[i - 1][1], rows[i][0] + rows[i][1]) << i;
            EXPECT_NE(rows[i - 1][2], rows[i][2]) << i;  // highs and lows alternate
            EXPECT_EQ(rows[i][4], "ft");
        }
    }
}

// A missing value must look missing in each format: dashes in text, an empty CSV field, an
// unquoted null in JSON, and never a zero that could pass for a reading.
TEST(PredictCommand, UnknownTimesAndHeightsInEachFormat) {
    // Station 3: low-water time and high-water height unknown.
    const std::vector<std::string> base = {"--subregion", "44",      "--station",
                                           "3",           "--start", "2027-07-15"};
    auto with = [&](const char* format) {
        std::vector<std::string> args = base;
        args.insert(args.end(), {"--format", format});
        return predict(args);
    };
    const test::BinaryResult text = with("text");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("2027-07-15  --:--  low   "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("  high   ---.-\n"), std::string::npos) << text.out;

    const test::BinaryResult csv = with("csv");
    // The header needs no skipping: its third field is "type", which matches neither branch.
    for (const auto& row : csvRows(csv.out)) {
        if (row[2] == "low") {
            EXPECT_EQ(row[1], "");
        } else if (row[2] == "high") {
            EXPECT_EQ(row[3], "");
            // Only the height of a high is unknown, so its time must still be there.
            EXPECT_NE(row[1], "");
        }
    }
    const test::BinaryResult json = with("json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"time\": null, \"type\": \"low\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"type\": \"high\", \"height\": null}"), std::string::npos)
        << json.out;
    EXPECT_EQ(json.out.front(), '{');
}

// One station gives a bare object and several give an array, so a reader of the JSON has to expect
// both shapes.
TEST(PredictCommand, JsonObjectPerStationAndMetres) {
    const test::BinaryResult one = predict({"--subregion", "44", "--station", "4", "--start",
                                            "2027-07-15", "--format", "json", "--units", "m"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out.substr(0, 2), "{\n");
    EXPECT_NE(one.out.find("\"station\": {\"id\": 4, \"name\": \"Half Hour Harbour\", "
                           "\"referenceStation\": \"GOLDGATE\", \"timeZone\": \"UTC+05:30\"}"),
              std::string::npos)
        << one.out;
    EXPECT_NE(one.out.find("\"unit\": \"m\""), std::string::npos);
    const test::BinaryResult all = predict(
        {"--subregion", "44", "--station", "all", "--start", "2027-07-15", "--format", "json"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out.substr(0, 4), "[\n  ");
    // The comma after the number keeps "id": 1 from matching a longer id such as 10.
    for (const char* id : {"\"id\": 1,", "\"id\": 2,", "\"id\": 3,", "\"id\": 4,"})
        EXPECT_NE(all.out.find(id), std::string::npos) << id;

    // Metres are the feet heights times 0.3048, each rounded to tenths.
    const auto feet = csvRows(predict({"--subregion", "44", "--station", "1", "--start",
                                       "2027-07-15", "--days", "4", "--format", "csv"})
                                  .out);
    const auto metres =
        csvRows(predict({"--subregion", "44", "--station", "1", "--start", "2027-07-15", "--days",
                         "4", "--format", "csv", "--units", "m"})
                    .out);
    ASSERT_EQ(feet.size(), metres.size());
    for (size_t i = 1; i < feet.size(); ++i) {
        EXPECT_EQ(metres[i][1], feet[i][1]);
        // Both figures are rounded separately: up to 0.05 ft is about 0.015 m, plus 0.05 m for the
        // metres, or 0.065 in all, which is inside the tolerance. For example 7.1 ft is 2.164 m,
        // printed as 2.2.
        EXPECT_NEAR(std::stod(metres[i][3]), std::stod(feet[i][3]) * 0.3048, 0.051 + 0.03);
        EXPECT_EQ(metres[i][4], "m");
    }
}

TEST(PredictCommand, UtcOffsets) {
    struct Case {
        int16_t timeZone;
        const char* text;
    } cases[] = {{8, "UTC+08:00"},   {-8, "UTC-08:00"},  {550, "UTC+05:30"}, {-350, "UTC-03:30"},
                 {20, "UTC+20:00"},  {0, "UTC+00:00"},   {575, "UTC+05:45"}, {-1000, "UTC-10:00"},
                 {-21, "UTC-00:13"}, {1275, "UTC+12:45"}};
    for (const Case& c : cases) EXPECT_EQ(utcOffsetText(c.timeZone), c.text) << c.timeZone;
}

// Each bad input must give status 2, an empty standard output and a single error line that
// mentions the cause.
TEST(PredictCommand, BadInputIsOneLineOnStandardErrorAndStatus2) {
    test::TempDir dir;
    test::copyTree(FIXTURE, dir.path());
    // Station 1 names a reference station with no file; station 2 names one through a path leading
    // out of the data directory. Binary mode keeps the \r\n line ends exactly as written.
    std::ofstream(dir.path() / "SUBSTA" / "SUBREG.45", std::ios::binary)
        << "1,Nowhere\r\nMISSING,1,0,1,0,0\r\n0,0,0,100,0\r\n100,0,0,0\r\n"
           "2,Sneaky\r\n..\\..\\etc,1,0,1,0,0\r\n0,0,0,100,0\r\n100,0,0,0\r\n0,\"\"\r\n";
    // The station record stops after its second line, to test a file that ends early.
    std::ofstream(dir.path() / "SUBSTA" / "SUBREG.46", std::ios::binary) << "1,Broken\r\nREF,1\r\n";
    const std::string data = dir.path().string();
    const std::vector<std::string> ok = {"--subregion", "44",      "--station",
                                         "1",           "--start", "2027-07-15"};
    // Steps by two because ok holds option and value pairs, and works on a copy so that cases do
    // not affect each other. An option not in ok would leave the list unchanged.
    auto replace = [&](const std::string& option, const std::string& value) {
        std::vector<std::string> args = ok;
        for (size_t i = 0; i < args.size(); i += 2)
            if (args[i] == option) args[i + 1] = value;
        return args;
    };
    // Appends instead of replacing, which is how a case can repeat an option or end with one that
    // has no value.
    auto plus = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = ok;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        // Only a fragment of the message, so its wording can change around it.
        const char* mentions;
    } cases[] = {
        {replace("--subregion", "99"), "unknown subregion"},
        {replace("--subregion", "40"), "unknown subregion"},
        {replace("--subregion", "4"), "unknown subregion"},
        {replace("--subregion", "../44"), "unknown subregion"},
        {replace("--subregion", "47"), "station file"},  // named, but no file
        {replace("--subregion", "46"), "station file"},  // file ends early
        {replace("--station", "0"), "unknown station"},
        {replace("--station", "5"), "unknown station"},
        {replace("--station", "1,,2"), "unknown station"},
        {replace("--station", "two"), "unknown station"},
        {replace("--station", "-1"), "unknown station"},
        {replace("--start", "2027-02-29"), "not a real date"},
        {replace("--start", "2027-04-31"), "not a real date"},
        {replace("--start", "2027-13-01"), "not a date"},
        {replace("--start", "2027-7-15"), "not a date"},
        {replace("--start", "15.07.2027"), "not a date"},
        {replace("--start", "1900-12-31"), "1901 to 2099"},
        {replace("--start", "2100-01-01"), "1901 to 2099"},
        {plus({"--days", "0"}), "--days"},
        {plus({"--days", "32"}), "--days"},
        {plus({"--days", "3x"}), "--days"},
        {plus({"--units", "yd"}), "--units"},
        {plus({"--format", "xml"}), "--format"},
        {plus({"--days"}), "needs a value"},
        {plus({"--colour", "red"}), "unknown option"},
        {plus({"--days", "2", "--days", "3"}), "twice"},
        {{"--subregion", "44", "--station", "1"}, "--start is required"},
        {{"--subregion", "45", "--station", "1", "--start", "2027-07-15"}, "REFSTA/MISSING.xhc"},
        {{"--subregion", "45", "--station", "2", "--start", "2027-07-15"}, "harmonic constants"},
        {{"--subregion", "45", "--station", "all", "--start", "2027-07-15"}, "harmonic constants"},
    };
    for (const Case& c : cases) {
        const test::BinaryResult r = predict(c.args, data);
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        // Holds for --station all as well: the failure has to come before any station's table is
        // printed.
        EXPECT_EQ(r.out, "") << joined;
        // Counts newlines, so a message without its final newline fails just as one of two lines
        // does.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << ": " << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << joined << ": " << r.err;
    }
}

}  // namespace
}  // namespace tw
