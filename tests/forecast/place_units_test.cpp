// The unit of the place: feet where the charts and tables of the station's country are in feet
// (NOAA's stations, the gauges of US providers), metres elsewhere, unless --units says which.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {
namespace {

const std::string BUNDLED = TIDEWATCH_SOURCE_DIR "/data";

std::string unitOf(const std::string& id, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--station-id", id,         "--start",
                                     "2027-07-15",   "--format", "csv"};
    args.insert(args.end(), more.begin(), more.end());
    const ChildResult r = predict(args, BUNDLED);
    EXPECT_EQ(r.status, 0) << id << ": " << r.err;
    const std::vector<CsvRow> rows = csvRows(r.out);
    return rows.empty() ? std::string() : rows.front().at("unit");
}

TEST(PlaceUnits, FeetAtUsStationsAndMetresElsewhere) {
    const struct {
        const char* id;
        const char* unit;
    } cases[] = {
        {"noaa/9414290", "ft"},
        {"ticon/back_river_crk_at_pleasant_cove_nr_woolwich_maine-1059555-usa-usgs", "ft"},
        {"ticon/crms2041-crms2041-usa-crms", "ft"},
        {"ticon/beldon_landing-bdl-usa-cdwr", "ft"},
        {"ticon/biscaynebay_s20f_t-s20f-usa-sfwmd", "ft"},
        {"ticon/blackwater_river_milton-11992-usa-nwfwmd", "ft"},
        {"ticon/askinscreek_atavon-ask-usa-ncdem", "ft"},
        {"ticon/devonport-dev-gbr-bodc", "m"},
        {"ticon/aburatsu-ma41-jpn-jodc_jma", "m"},
        {"ticon/lombrum-56130-png-bom", "m"},
        {"ticon/anchor_point-2637-can-meds", "m"},
        {"ticon/dakar-223-sen-uhslc_fd", "m"},
        {"kartverket/BGO", "m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unitOf(c.id), c.unit) << c.id;
        // Asked for, one unit everywhere.
        EXPECT_EQ(unitOf(c.id, {"--units", "ft"}), "ft") << c.id;
        EXPECT_EQ(unitOf(c.id, {"--units", "m"}), "m") << c.id;
    }
}

TEST(PlaceUnits, EveryOutputGivesEachStationInItsUnit) {
    // Golden Gate in feet and Half Hour Harbour in metres, in one run.
    const std::vector<std::string> two = {"--subregion", "44",      "--station",
                                          "1,4",         "--start", "2027-07-15"};
    auto with = [&two](std::vector<std::string> more) {
        more.insert(more.begin(), two.begin(), two.end());
        return predict(more);
    };
    const ChildResult text = with({});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Datum: MLLW (chart datum); heights in ft\n"), std::string::npos);
    EXPECT_NE(text.out.find("Datum: LAT (chart datum); heights in m\n"), std::string::npos);
    const ChildResult json = with({"--format", "json"});
    const auto stations = nlohmann::json::parse(json.out).at("stations");
    EXPECT_EQ(stations.at(0).at("unit"), "ft");
    EXPECT_EQ(stations.at(1).at("unit"), "m");
    const ChildResult ics = with({"--format", "ics"});
    EXPECT_NE(ics.out.find(" ft\\, Golden Gate"), std::string::npos) << ics.out;
    EXPECT_NE(ics.out.find(" m\\, Half Hour Harbour"), std::string::npos) << ics.out;
    // The metres are the feet's, converted: the same tide either way.
    const ChildResult feet = with({"--format", "csv", "--units", "ft"});
    const ChildResult metres = with({"--format", "csv"});
    const std::vector<CsvRow> f = csvRows(feet.out), m = csvRows(metres.out);
    ASSERT_EQ(f.size(), m.size());
    for (size_t i = 0; i < f.size(); ++i) {
        if (m[i].at("station_id") != "ticon/half_hour_harbour-1") continue;
        EXPECT_EQ(m[i].at("unit"), "m");
        EXPECT_NEAR(std::stod(f[i].at("height")) * 0.3048, std::stod(m[i].at("height")),
                    0.005 * 0.3048 + 0.005 + 1e-9);
    }
    // The printout and the graph take the place's unit as well.
    const ChildResult table = predict(
        {"--subregion", "44", "--station", "4", "--start", "2027-07-15", "--format", "table"});
    EXPECT_NE(table.out.find("All heights are in mtr"), std::string::npos) << table.out;
}

TEST(PlaceUnits, AMarkNeedsItsUnitWhereTheStationsUnitsDiffer) {
    const std::vector<std::string> two = {"--subregion", "44",      "--station",
                                          "1,4",         "--start", "2027-07-15"};
    auto with = [&two](std::vector<std::string> more) {
        more.insert(more.begin(), two.begin(), two.end());
        return predict(more);
    };
    const ChildResult bare = with({"--mark", "1"});
    EXPECT_EQ(bare.status, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find("--mark 1 has no unit, and the stations' heights are in ft and in m: "
                            "give 1ft or 1m"),
              std::string::npos)
        << bare.err;
    // With its unit the mark is the same level at both, in each station's unit.
    const ChildResult given = with({"--mark", "3ft"});
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_NE(given.out.find("Mark 3.00 ft above MLLW"), std::string::npos) << given.out;
    EXPECT_NE(given.out.find("Mark 0.91 m above LAT"), std::string::npos) << given.out;
    // A bare number is in the unit of the stations where they share one.
    const ChildResult one =
        predict({"--subregion", "44", "--station", "4,5", "--start", "2027-07-15", "--mark", "1"});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find("Mark 1.00 m above LAT"), std::string::npos) << one.out;
    // Units asked for and a mark in the other are still a slip.
    EXPECT_EQ(with({"--units", "m", "--mark", "3ft"}).status, 2);
}

}  // namespace
}  // namespace tw::test
