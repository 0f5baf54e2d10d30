// Heights above a datum the station lists: each height the chart datum's less the datum's
// height above it, the mark above that datum, and the refusals where a station lists none.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

// The source tree's own data directory, which the first test hands to every run; the later tests
// leave the argument out or pass a damaged copy.
const std::string BUNDLED = TIDEWATCH_SOURCE_DIR "/data";

// The first list is taken by value, so a base argument list can be shared by several runs and each
// run adds its options to its own copy.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// std::stod throws on a cell that doesn't start with a number, so an empty height fails the test
// instead of passing as zero.
double number(const std::string& text) {
    return std::stod(text);
}

// Two heights each rounded to hundredths differ from the exact difference by at most that.
constexpr double TWO_ROUNDINGS = 0.01 + 1e-9;

// Runs each station twice with the same arguments except --datum, then compares the two outputs
// row by row, first for a week of predictions and then for the level at one moment.
TEST(HeightDatum, ADatumLessTheChartDatumIsTheDatabasesDifference) {
    const struct {
        const char* id;
        const char* datum;
        // Written as the two database heights so that each can be looked up: for Golden Gate 2.773
        // - 1.822 puts MSL 0.951 m above MLLW, and for Devonport 3.443 - 0.169 puts it 3.274 m
        // above LAT.
        double metres;  // the database's datum less its chart datum
        const char* chart;
    } cases[] = {
        {"noaa/9414290", "MSL", 2.773 - 1.822, "MLLW"},                 // Golden Gate
        {"ticon/devonport-dev-gbr-bodc", "MSL", 3.443 - 0.169, "LAT"},  // Devonport
        {"kartverket/BGO", "NN2000", 1.022 - 0.0, "CD"},                // Bergen
    };
    for (const auto& c : cases) {
        const std::vector<std::string> base = {"--station-id", c.id, "--start", "2027-07-15",
                                               "--days",       "7",  "--units", "m",
                                               "--format",     "csv"};
        const ChildResult chart = predict(base, BUNDLED);
        const ChildResult above = predict(with(base, {"--datum", c.datum}), BUNDLED);
        ASSERT_EQ(chart.status, 0) << chart.err;
        ASSERT_EQ(above.status, 0) << above.err;
        const std::vector<CsvRow> a = csvRows(chart.out), b = csvRows(above.out);
        // Rows are paired by index below, so unequal counts must stop the test here. The minimum
        // count after it keeps an almost empty output from passing.
        ASSERT_EQ(a.size(), b.size()) << c.id;
        ASSERT_GT(a.size(), 20u) << c.id;
        double sum = 0.0;
        for (size_t i = 0; i < a.size(); ++i) {
            // A change of datum only shifts the heights: the events, their times and their order
            // must stay as they were.
            EXPECT_EQ(a[i].at("time"), b[i].at("time")) << c.id;
            EXPECT_EQ(a[i].at("type"), b[i].at("type")) << c.id;
            EXPECT_EQ(a[i].at("datum"), c.chart) << c.id;
            EXPECT_EQ(b[i].at("datum"), c.datum) << c.id;
            // The water's own height cancels out and leaves the datum's height above the chart
            // datum. At 1.50 m above MLLW the water is 0.549 m above MSL, printed 0.55, so the
            // difference is 0.95 against an expected 0.951.
            const double difference = number(a[i].at("height")) - number(b[i].at("height"));
            EXPECT_LE(std::fabs(difference - c.metres), TWO_ROUNDINGS) << c.id << " row " << i;
            sum += difference;
        }
        // The roundings fall either way: over a week they leave the difference itself.
        EXPECT_NEAR(sum / static_cast<double>(a.size()), c.metres, 0.003) << c.id;

        // The water level of the moment moves by the same.
        const std::vector<std::string> at = {"--station-id", c.id, "--at",     "2027-07-15T12:00",
                                             "--units",      "m",  "--format", "json"};
        const ChildResult nowChart = now(at, BUNDLED);
        const ChildResult nowAbove = now(with(at, {"--datum", c.datum}), BUNDLED);
        ASSERT_EQ(nowAbove.status, 0) << nowAbove.err;
        const auto x = nlohmann::json::parse(nowChart.out).at("stations").at(0);
        const auto y = nlohmann::json::parse(nowAbove.out).at("stations").at(0);
        EXPECT_LE(std::fabs(x.at("level").at("height").get<double>() -
                            y.at("level").at("height").get<double>() - c.metres),
                  TWO_ROUNDINGS)
            << c.id;
        EXPECT_EQ(y.at("datum"), c.datum);
        EXPECT_EQ(y.at("chart_datum"), c.chart);
        // The tolerance is half a hundredth, enough for a value rounded to two decimals: 3.274 may
        // come out as 3.27.
        EXPECT_NEAR(y.at("datum_above_chart").get<double>(), c.metres, 0.005 + 1e-9) << c.id;
        // Without --datum the heights are the chart datum's, so the offset is exactly zero and
        // needs no tolerance.
        EXPECT_EQ(x.at("datum_above_chart").get<double>(), 0.0);
    }
}

TEST(HeightDatum, TheDatumIsNamedInEveryOutput) {
    // The datum is asked for in lower case while the outputs below must show MHHW, so this also
    // checks that case is ignored and the listed spelling is printed.
    const std::vector<std::string> base = {"--station-id", "noaa/9414290", "--start",
                                           "2027-07-15",   "--datum",      "mhhw"};
    const ChildResult text = predict(base);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Datum: MHHW, 5.84 ft above the chart datum MLLW; heights in ft\n"),
              std::string::npos)
        << text.out;
    const ChildResult ics = predict(with(base, {"--format", "ics"}));
    ASSERT_EQ(ics.status, 0) << ics.err;
    EXPECT_NE(ics.out.find(" ft above MHHW"), std::string::npos) << ics.out;
    // A chart datum label left in the calendar would put the wrong reference beside a height
    // already shifted to MHHW.
    EXPECT_EQ(ics.out.find("above MLLW"), std::string::npos) << ics.out;
    const ChildResult json = predict(with(base, {"--format", "json"}));
    const auto s = nlohmann::json::parse(json.out).at("stations").at(0);
    EXPECT_EQ(s.at("datum"), "MHHW");
    EXPECT_EQ(s.at("datum_above_chart"), 5.84);  // 1.780 m
    // The variable has the function's name and is in scope within its own initializer, so the call
    // has to be qualified.
    const ChildResult now = tw::test::now(
        {"--station-id", "noaa/9414290", "--at", "2027-07-15T12:00", "--datum", "MHHW"});
    EXPECT_NE(now.out.find(" ft above MHHW, "), std::string::npos) << now.out;
}

// Crossing 0 above MSL is crossing MSL's own height above the chart datum.
TEST(HeightDatum, AMarkIsAboveTheDatumAsked) {
    const std::vector<std::string> base = {"--station-id", "noaa/9414290", "--start",
                                           "2027-07-15",   "--days",       "3"};
    const ChildResult msl =
        predict(with(base, {"--datum", "MSL", "--mark", "0", "--format", "csv"}));
    // The mark carries its own unit because these runs don't set --units; 0.951 m is the 2.773 -
    // 1.822 of the first test.
    const ChildResult chart = predict(with(base, {"--mark", "0.951m", "--format", "csv"}));
    ASSERT_EQ(msl.status, 0) << msl.err;
    ASSERT_EQ(chart.status, 0) << chart.err;
    // Only time and type are collected, since the same crossing has a different height in each
    // run: 0.00 above MSL, but about 3.12 ft above MLLW.
    std::vector<std::string> a, b;
    for (const CsvRow& r : csvRows(msl.out))
        if (r.at("type").starts_with("mark")) {
            a.push_back(r.at("time") + " " + r.at("type"));
            EXPECT_EQ(r.at("height"), "0.00");
        }
    for (const CsvRow& r : csvRows(chart.out))
        if (r.at("type").starts_with("mark")) b.push_back(r.at("time") + " " + r.at("type"));
    // Two empty lists would compare equal, so the crossings are counted before the lists are
    // compared.
    EXPECT_GE(a.size(), 6u);
    EXPECT_EQ(a, b);
    const ChildResult text = predict(with(base, {"--datum", "MSL", "--mark", "0"}));
    EXPECT_NE(text.out.find("Mark 0.00 ft above MSL: "), std::string::npos) << text.out;
}

TEST(HeightDatum, AStationWithoutTheDatumIsRefusedWithTheReason) {
    // Each case pairs a request with a part of the message that gives its particular reason, so a
    // refusal on other grounds doesn't pass.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--station-id", "noaa/9414290", "--datum", "NN2000"},
         "has no datum NN2000; its datums are STND, LAT, NAVD88, MLLW (chart), MLW, DTL, MSL, MTL, "
         "MHW, MHHW, HAT"},
        {{"--station-id", "noaa/9414290", "--datum", "GT"},
         "GT is the great diurnal range, not a "
         "level"},
        {{"--station-id", "noaa/9414290", "--datum", "hwi"},
         "HWI is the Greenwich high water "
         "interval, not a level"},
        {{"--station-id", "noaa/9414290", "--datum", "M S L"}, "is not a datum's name"},
        // A subordinate's heights follow its own water, not its reference's datums.
        {{"--subregion", "44", "--station", "2", "--datum", "MSL"},
         "is a subordinate station, and the data give it no datums of its own"},
        {{"--subregion", "44", "--station", "4", "--datum", "MSL"},
         "has no datums in DATUMS.csv: its heights are above its chart datum (LAT) only"},
        {{"--subregion", "44", "--station", "1", "--datum", "MSL", "--format", "table"},
         "--format table and --graph give heights above the chart datum"},
    };
    for (const auto& c : cases) {
        const ChildResult r = predict(with(c.args, {"--start", "2027-07-15"}));
        // A refusal has one shape in every case: status 2, nothing on standard output, and a
        // single line on standard error.
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_EQ(r.out, "") << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A subordinate with datums of its own takes them, and chart is every station's own.
    const ChildResult own =
        predict({"--subregion", "45", "--station", "3", "--start", "2027-07-15", "--datum", "MSL"});
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_NE(own.out.find("Datum: MSL, 2.95 ft above the chart datum MLLW"), std::string::npos)
        << own.out;
    // The same subregion holds stations 2 and 4, which refuse MSL above, so this run succeeds only
    // if chart is accepted for stations without listed datums. The capital also checks that the
    // word is matched without regard to case.
    const ChildResult chart = predict({"--subregion", "44", "--station", "all", "--start",
                                       "2027-07-15", "--datum", "Chart", "--time", "standard"});
    EXPECT_EQ(chart.status, 0) << chart.err;
}

TEST(HeightDatum, AMissingOrDamagedDatumIndexIsRefusedNamingIt) {
    TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    // The index is deleted and rewritten below, so the test works on a copy and leaves the shared
    // fixture as it was.
    copyTree(CLI_FIXTURE, data);
    const std::vector<std::string> args = {"--station-id", "noaa/9414290", "--start",
                                           "2027-07-15",   "--datum",      "MSL"};
    std::filesystem::remove(data / "DATUMS.csv");
    const ChildResult missing = predict(args, data.string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("reads DATUMS.csv, which the data directory"), std::string::npos)
        << missing.err;
    // Without the option nothing reads it.
    EXPECT_EQ(
        predict({"--station-id", "noaa/9414290", "--start", "2027-07-15"}, data.string()).status,
        0);
    // The three kinds of damage are a height that isn't a number, a datum listed twice for one
    // station when case is ignored, and a missing height column. In the second the first MSL row
    // is sound, yet the run must be refused instead of picking one of the two.
    for (const char* damaged :
         {"id,datum,above_chart_m\nnoaa/9414290,MSL,high\n",
          "id,datum,above_chart_m\nnoaa/9414290,MSL,0.951\nnoaa/9414290,msl,1\n",
          "id,datum\nnoaa/9414290,MSL\n"}) {
        writeFile(data / "DATUMS.csv", damaged);
        const ChildResult r = predict(args, data.string());
        EXPECT_EQ(r.status, 2) << damaged;
        // The message has to give a line as well as the file, so that the bad row can be found.
        EXPECT_NE(r.err.find("DATUMS.csv line "), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace tw::test
