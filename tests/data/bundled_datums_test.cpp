// The bundled datum index against the station index and the constants files it stands beside.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "stations/datum_names.h"
#include "support/csv_rows.h"
#include "support/file_text.h"

namespace tw {
namespace {

const std::filesystem::path DATA = std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data";

TEST(BundledDatums, EachStationsLevelsStandOnItsChartDatumAndItsMeanLevel) {
    std::map<std::string, test::CsvRow> stations;
    for (const test::CsvRow& row : test::readCsvRows(DATA / "STATIONS.csv"))
        stations[row.at("id")] = row;
    std::map<std::string, std::map<std::string, double>> datums;
    for (const test::CsvRow& row : test::readCsvRows(DATA / "DATUMS.csv")) {
        const std::string& id = row.at("id");
        ASSERT_TRUE(stations.count(id)) << id << " is not a bundled station";
        EXPECT_FALSE(notLevelMeaning(row.at("datum"))) << id << " " << row.at("datum");
        EXPECT_TRUE(datums[id].emplace(row.at("datum"), std::stod(row.at("above_chart_m"))).second)
            << id << " " << row.at("datum");
    }
    size_t references = 0;
    for (const auto& [id, row] : stations) {
        if (row.at("type") != "reference") {
            // The database gives no subordinate datums of its own.
            EXPECT_FALSE(datums.count(id)) << id;
            continue;
        }
        ++references;
        ASSERT_TRUE(datums.count(id)) << id;
        const std::map<std::string, double>& levels = datums.at(id);
        ASSERT_TRUE(levels.count(row.at("datum"))) << id << " lacks its chart datum";
        EXPECT_EQ(levels.at(row.at("datum")), 0.0) << id;
        ASSERT_TRUE(levels.count("MSL")) << id;
        // The constants file's mean level is MSL above the chart datum in thousandths of a foot:
        // the same height, rounded once to the millimetre and once to the thousandth.
        const std::string constants =
            test::readFile(DATA / "REFSTA" / (row.at("reference") + ".xhc"));
        const double meanLevel = std::stod(constants.substr(0, constants.find(',')));
        EXPECT_NEAR(levels.at("MSL") / 0.3048 * 1000.0, meanLevel, 0.5 / 0.3048 + 0.5) << id;
    }
    EXPECT_EQ(datums.size(), references);
}

}  // namespace
}  // namespace tw
