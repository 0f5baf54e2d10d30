// Naming the station: by database id, by name, by position, by subregion and slot.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {
namespace {

// The station predict took, as its csv names it.
std::string chosen(const std::vector<std::string>& choice) {
    std::vector<std::string> args = choice;
    args.insert(args.end(), {"--start", "2027-07-15", "--format", "csv"});
    const ChildResult r = predict(args);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = csvRows(r.out);
    return rows.empty() ? "" : rows.front().at("subregion") + "/" + rows.front().at("slot");
}

TEST(StationLookup, IdsNamesAndPositionsFindTheirStation) {
    const struct {
        std::vector<std::string> choice;
        const char* station;
    } cases[] = {
        {{"--station-id", "noaa/9414290"}, "44/1"},
        {{"--station-id", "9414290"}, "44/1"},  // the bare form
        {{"--station-id", "NOAA/9414750"}, "44/2"},
        {{"--station-id=ticon/8724580"}, "45/2"},  // a bare form shared, the full id is not
        {{"--name", "alameda"}, "44/2"},
        {{"--name", "Key West"}, "45/1"},  // exact, though "Key West Channel" holds it too
        {{"--name=key  west"}, "45/1"},
        {{"--name", "channel"}, "45/2"},
        {{"--name", "eckernforde"}, "44/6"},
        {{"--name", "Eckernförde"}, "44/6"},
        {{"--name", "ECKERNFÖRDE"}, "44/6"},
        {{"--name", "Eckernfo\u0308rde"}, "44/6"},  // decomposed, as macOS sends it
        {{"--name", "golden gate, fort"}, "44/1"},
        {{"--near", "37.81,-122.47"}, "44/1"},
        {{"--near", "37.82N,122.49W"}, "45/3"},
        {{"--near=-33.8,151.3"}, "44/5"},
        {{"--near", "-12.5,55"}, "44/4"},
        {{"--subregion", "45", "--station", "3"}, "45/3"},
    };
    for (const auto& c : cases) EXPECT_EQ(chosen(c.choice), c.station) << c.choice.back();
}

TEST(StationLookup, SeveralMatchesAreListedWithCodeSlotNameAndPosition) {
    const ChildResult name = predict({"--name", "key"});
    EXPECT_EQ(name.status, 2);
    EXPECT_EQ(name.out, "");
    EXPECT_EQ(name.err,
              "tidewatch predict: 2 stations match the name \"key\"; name one with --station-id "
              "ID or --subregion CODE --station SLOT:\n"
              "  45 1  Key West  24.5557 N, 81.8079 W  noaa/8724580\n"
              "  45 2  Key West Channel  24.5833 N, 81.8333 W  ticon/8724580\n");
    const ChildResult id = predict({"--station-id", "8724580"});
    EXPECT_EQ(id.status, 2);
    EXPECT_NE(id.err.find("2 stations match the id 8724580"), std::string::npos) << id.err;
    EXPECT_NE(id.err.find("\n  45 1  Key West "), std::string::npos) << id.err;
}

TEST(StationLookup, NearSaysWhichStationAndHowFar) {
    const ChildResult text =
        predict({"--near", "37.81,-122.47", "--start", "2027-07-15", "--days", "1"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Station 1: Golden Gate, Fort Point\n"), std::string::npos);
    // 37.80631,-122.46589 to 37.81,-122.47: 0.546 km, 0.295 nm.
    EXPECT_NE(text.out.find("Distance: 0.5 km (0.3 nm) from 37.8100 N, 122.4700 W\n"),
              std::string::npos)
        << text.out;
}

TEST(StationsCommand, NearestFirstWithTheirDistances) {
    const ChildResult r = stations({"--near", "37.81,-122.47", "--limit", "3", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(csvHeading(r.out),
              (std::vector<std::string>{"station_id", "subregion", "slot", "name", "reference",
                                        "kind", "latitude", "longitude", "tz", "datum",
                                        "distance_km", "distance_nm"}));
    const std::vector<CsvRow> rows = csvRows(r.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("name"), "Golden Gate, Fort Point");
    EXPECT_EQ(rows[1].at("name"), "Golden Gate Marina");
    double previous = 0;
    for (const CsvRow& row : rows) {
        const double km = std::stod(row.at("distance_km"));
        EXPECT_GE(km, previous);
        EXPECT_NEAR(std::stod(row.at("distance_nm")), km / 1.852, 0.006);
        previous = km;
    }
    EXPECT_EQ(rows[0].at("tz"), "America/Los_Angeles");
    EXPECT_EQ(rows[0].at("datum"), "MLLW");
    EXPECT_EQ(rows[0].at("kind"), "reference");

    // Ten by default; text gets a distance column.
    const ChildResult text = stations({"--near", "0,0"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 11);
    EXPECT_NE(text.out.find("  distance\n"), std::string::npos) << text.out;
}

TEST(StationsCommand, SearchesNamesWithoutCaseOrAccentsAndReferencesExactly) {
    const struct {
        const char* text;
        std::vector<std::string> slots;
    } cases[] = {
        {"golden gate", {"44/1", "45/3"}},
        {"ECKERNFORDE", {"44/6"}},
        {"eckernförde", {"44/6"}},
        {"eckernfo\u0308rde", {"44/6"}},
        {"goldgate",
         {"44/1", "44/2", "44/3", "44/4", "44/5", "44/6", "44/7", "44/8", "45/1", "45/2", "45/3"}},
        {"goldgat", {}},
    };
    for (const auto& c : cases) {
        const ChildResult r = stations({"--search", c.text, "--format", "csv"});
        std::vector<std::string> slots;
        for (const CsvRow& row : csvRows(r.out))
            slots.push_back(row.at("subregion") + "/" + row.at("slot"));
        EXPECT_EQ(slots, c.slots) << c.text;
        EXPECT_EQ(r.status, c.slots.empty() ? 2 : 0) << c.text;
        if (c.slots.empty()) {
            EXPECT_NE(r.err.find("no station matches"), std::string::npos);
        }
    }
}

// The position as predict's text gives it: decimal degrees with N/S/E/W.
TEST(StationsCommand, TextListsSubregionSlotNameReferenceAndPosition) {
    const ChildResult r = stations({"--subregion", "45"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "subregion  slot  name                           reference  latitude   longitude\n"
              "45            1  Key West                       GOLDGATE  24.5557 N   81.8079 W\n"
              "45            2  Key West Channel               GOLDGATE  24.5833 N   81.8333 W\n"
              "45            3  Golden Gate Marina             GOLDGATE  37.8167 N  122.4833 W\n");
    const ChildResult south = stations({"--search", "sydney"});
    EXPECT_NE(south.out.find(" 33.8547 S  151.2258 E\n"), std::string::npos) << south.out;
}

}  // namespace
}  // namespace tw::test
