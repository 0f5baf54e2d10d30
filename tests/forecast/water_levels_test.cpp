// --levels: the water level every step of the period.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "catalogue/substation_file.h"
#include "engine/harmonic_sum.h"
#include "engine/tide_engine.h"
#include "support/built_tables.h"
#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {
namespace {

using std::chrono::minutes;

TEST(WaterLevels, AtAReferenceStationTheyAreTheEnginesOwnSum) {
    // Golden Gate in UTC from 15 July 2027: the levels come from July's run, which starts on
    // the 1st; its minute 0 is 0 h of 30 June in the station's standard time (UTC-8), 08:00 UTC.
    const ChildResult r =
        predict({"--subregion", "44", "--station", "1", "--start", "2027-07-15", "--days", "2",
                 "--time", "utc", "--levels", "10m", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = csvRows(r.out);
    ASSERT_EQ(rows.size(), 2u * 24 * 6);

    const DataDirectory data(CLI_FIXTURE);
    auto table = std::make_unique<SubstationTable>();
    ASSERT_TRUE(loadSubregionFile(data, subregionFileName("44"), *table));
    PredictionRequest request;
    request.startMonth = 7;
    request.startDay = 1;
    request.startYear = 2027;
    request.numberOfDays = 31;
    auto state = std::make_unique<EngineState>();
    auto events = std::make_unique<TideEventList>();
    ASSERT_TRUE(
        runTideEngine(builtTables(), request, table->slots[1], {}, data, *state, *events).ok);
    const auto origin = date::sys_days(date::year{2027} / 6 / 30) + std::chrono::hours(8);
    for (const CsvRow& row : rows) {
        EXPECT_EQ(row.at("type"), "level");
        const std::optional<IsoTime> t = parseIsoTime(row.at("time"));
        ASSERT_TRUE(t);
        const auto minute = static_cast<int32_t>((t->instant - origin).count());
        const float feet =
            heightAtMinute(builtTables().cosineTable, *state, minute, EvaluationMode::ABSOLUTE);
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.2f", feet);
        EXPECT_EQ(row.at("height"), std::string(expected) == "-0.00" ? "0.00" : expected)
            << row.at("time");
    }
    EXPECT_EQ(rows.front().at("time"), "2027-07-15T00:00+00:00");
    EXPECT_EQ(rows.back().at("time"), "2027-07-16T23:50+00:00");
}

TEST(WaterLevels, AtASubordinateStationTheyFollowTheCurveThroughItsHighsAndLows) {
    const std::vector<std::string> station = {"--subregion", "44",         "--station", "2",
                                              "--start",     "2027-07-15", "--days",    "2",
                                              "--format",    "json"};
    std::vector<std::string> levelArgs = station;
    levelArgs.insert(levelArgs.end(), {"--levels", "1m", "--units", "m"});
    const ChildResult levels = predict(levelArgs);
    const ChildResult tides = predict(station);
    ASSERT_EQ(levels.status, 0) << levels.err;
    const auto doc = nlohmann::json::parse(levels.out);
    const auto& s = doc.at("stations").at(0);
    EXPECT_EQ(s.at("levels").at("source"), "high_low_curve");
    EXPECT_EQ(s.at("levels").at("step_minutes"), 1);
    std::map<std::string, double> level;
    for (const auto& e : s.at("events")) level[e.at("time")] = e.at("height");
    EXPECT_EQ(level.size(), 2u * 24 * 60);
    // At every high and low the curve is the event's height; between them it stays within.
    const auto tideEvents = nlohmann::json::parse(tides.out).at("stations").at(0).at("events");
    for (size_t i = 0; i + 1 < tideEvents.size(); ++i) {
        const auto& e = tideEvents[i];
        const double metres = e.at("height").get<double>() * 0.3048;
        EXPECT_NEAR(level.at(e.at("time")), metres, 0.05 * 0.3048 + 0.006) << e.at("time");
        const auto from = parseIsoTime(e.at("time"))->instant;
        const auto to = parseIsoTime(tideEvents[i + 1].at("time"))->instant;
        const double next = tideEvents[i + 1].at("height").get<double>() * 0.3048;
        for (const auto& [time, height] : level) {
            const auto t = parseIsoTime(time)->instant;
            if (t <= from || t >= to) continue;
            EXPECT_LE(height, std::max(metres, next) + 0.02) << time;
            EXPECT_GE(height, std::min(metres, next) - 0.02) << time;
        }
    }
}

TEST(WaterLevels, TextSaysHowTheyAreMadeAndUnknownDifferencesAreRefused) {
    const ChildResult reference =
        predict({"--station-id", "9414290", "--start", "2027-07-15", "--levels", "1h"});
    ASSERT_EQ(reference.status, 0) << reference.err;
    EXPECT_NE(reference.out.find("Levels: every 60 min, the harmonic sum of the station"),
              std::string::npos)
        << reference.out;
    EXPECT_NE(reference.out.find("\n2027-07-15  23:00  level  "), std::string::npos);
    const ChildResult subordinate =
        predict({"--name", "alameda", "--start", "2027-07-15", "--levels", "15m"});
    EXPECT_NE(subordinate.out.find("Levels: every 15 min, half-cosine curve between the "
                                   "corrected highs and lows"),
              std::string::npos)
        << subordinate.out;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--name", "rough point", "--levels", "10m"},
          {"--name", "alameda", "--levels", "10m", "--format", "ics"},
          {"--name", "alameda", "--levels", "10m", "--format", "table"},
          {"--name", "alameda", "--levels", "10"},
          {"--name", "alameda", "--levels", "25h"}}) {
        const ChildResult r = predict(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

}  // namespace
}  // namespace tw::test
