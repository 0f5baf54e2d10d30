// The bundled catalogue against faults of the source that the import corrects: names and
// positions of single stations, time differences that cross a day, names cut on a
// connective or numbered where a gauge code exists, and how far a left-out station lies
// from the nearest kept one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/substation_file.h"
#include "common/utf8_text.h"
#include "data/great_circle.h"
#include "files/data_directory.h"
#include "support/csv_rows.h"

namespace tw {
namespace {

const std::filesystem::path DATA = std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data";

struct Station {
    int subregion = 0;
    test::CsvRow index;
    SubstationRecord record;
};

// Every listed station by its database id, with its record as the program loads it.
class BundledCatalogue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        stations = new std::map<std::string, Station>;
        files = new std::map<int, std::vector<SubstationRecord>>;
        DataDirectory data(DATA);
        auto table = std::make_unique<SubstationTable>();
        for (const test::CsvRow& row : test::readCsvRows(DATA / "STATIONS.csv")) {
            int code = std::stoi(row.at("subregion"));
            if (!files->count(code)) {
                ASSERT_TRUE(
                    loadSubregionFile(data, subregionFileName(std::to_string(code)), *table));
                auto& records = (*files)[code];
                for (int slot = 1; slot <= listLength(*table); ++slot)
                    records.push_back(table->slots[slot]);
            }
            int slot = std::stoi(row.at("slot"));
            ASSERT_LE(slot, int((*files)[code].size())) << row.at("id");
            (*stations)[row.at("id")] = Station{code, row, (*files)[code][slot - 1]};
        }
    }
    static void TearDownTestSuite() {
        delete stations;
        delete files;
    }

    static inline std::map<std::string, Station>* stations = nullptr;
    static inline std::map<int, std::vector<SubstationRecord>>* files = nullptr;
};

TEST_F(BundledCatalogue, IndexAgreesWithTheStationFiles) {
    size_t listed = 0;
    for (const auto& [code, records] : *files) listed += records.size();
    EXPECT_EQ(stations->size(), listed);
    for (const auto& [id, s] : *stations) {
        SCOPED_TRACE(id);
        EXPECT_EQ(s.index.at("name"), cp437ToUtf8(s.record.name));
        EXPECT_EQ(s.index.at("reference"), s.record.referenceStation);
        EXPECT_FALSE(s.index.at("datum").empty());
        // An Etc/GMT name carries the zone with the POSIX sign: UTC-11 is Etc/GMT+11.
        const std::string& tz = s.index.at("tz");
        ASSERT_FALSE(tz.empty());
        double zone = std::stod(s.index.at("zone"));
        if (tz == "Etc/GMT")
            EXPECT_EQ(zone, 0);
        else if (tz.rfind("Etc/GMT", 0) == 0)
            EXPECT_EQ(-std::stod(tz.substr(7)), zone);
        else
            EXPECT_EQ(tz.rfind("Etc/", 0), std::string::npos);
    }
}

// Stations whose name, position, country or zone the source has wrong, as the files must
// hold them: the name from the id, the corrected position to the minute, the zone of the place.
TEST_F(BundledCatalogue, CorrectedStationsHoldTheirNamesPositionsAndZones) {
    struct Case {
        const char* id;
        int subregion;
        const char* name;
        int latitudeDegrees, latitudeMinutes, longitudeDegrees, longitudeMinutes;
        int timeZone;
        const char* tz;
    };
    const Case cases[] = {
        // names rotated among seven UK gauges
        {"ticon/brighton-btn-gbr-cco", 14, "Brighton", 50, 49, 0, -6, 0, "Europe/London"},
        {"ticon/hastings_pier-hgp-gbr-cco", 14, "Hastings Pier", 50, 51, 0, 34, 0, "Europe/London"},
        {"ticon/teignmouth_pier-tnp-gbr-cco", 14, "Teignmouth Pier", 50, 33, -3, 30, 0,
         "Europe/London"},
        {"ticon/port_isaac-pti-gbr-cco", 14, "Port Isaac", 50, 36, -4, 50, 0, "Europe/London"},
        {"ticon/severn_bridge-ssc-gbr-cco", 14, "Severn Bridge", 51, 34, -2, 42, 0,
         "Europe/London"},
        {"ticon/scarborough-sca-gbr-cco", 14, "Scarborough", 54, 17, 0, -23, 0, "Europe/London"},
        {"ticon/west_bay_harbour-wbh-gbr-cco", 14, "West Bay Harbour", 50, 43, -2, 46, 0,
         "Europe/London"},
        // longitudes with the wrong sign
        {"noaa/TPT2891", 57, "Niue Island (N.Z.)", -19, 2, -169, 55, -11, "Pacific/Niue"},
        {"noaa/TPT2871", 57, "Nandi Waters", -17, 45, 177, 25, 12, "Pacific/Fiji"},
        {"noaa/TPT2897", 57, "Nomuka", -20, 16, -174, 47, 13, "Pacific/Tongatapu"},
        {"noaa/TPT2893", 57, "Neiafu", -18, 39, -173, 59, 13, "Pacific/Tongatapu"},
        {"noaa/TWC0279", 42, "San Lorenzo", 1, 15, -78, 50, -5, "America/Guayaquil"},
        {"ticon/boat_cove-rbct-nzl-ttw", 58, "Boat Cove", -29, 17, -177, 54, 12,
         "Pacific/Auckland"},
        {"ticon/fishing_rock-rfrt-nzl-ttw", 58, "Fishing Rock", -29, 15, -177, 54, 12,
         "Pacific/Auckland"},
        {"ticon/owenga-chit-nzl-ttw", 58, "Owenga", -44, 1, -176, 22, 1275, "Pacific/Chatham"},
        {"ticon/tubuai-113-fra-refmar", 57, "Tubuai", -23, 21, -149, 28, -10, "Pacific/Tahiti"},
        // countries swapped, a latitude a degree off
        {"ticon/christmas-170a-kir-uhslc_rq", 59, "Christmas Island", -10, 25, 105, 40, 7,
         "Indian/Christmas"},
        {"ticon/christmas-011b-aus-uhslc_rq", 57, "Kiritimati (Christmas Island)", 1, 59, -157, 28,
         14, "Pacific/Kiritimati"},
        {"ticon/old_river_near_tracy-olr-usa-cdwr", 44, "Old River near Tracy", 37, 48, -121, 27,
         -8, "America/Los_Angeles"},
        // the Barents coast east of the North Cape
        {"kartverket/HVG", 17, "Honningsv\xC3\xA5g", 70, 59, 25, 58, 1, "Europe/Oslo"},
        {"kartverket/VAW", 17, "Vardo", 70, 22, 31, 6, 1, "Europe/Oslo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto it = stations->find(c.id);
        ASSERT_NE(it, stations->end());
        const Station& s = it->second;
        EXPECT_EQ(s.subregion, c.subregion);
        EXPECT_EQ(cp437ToUtf8(s.record.name), c.name);
        EXPECT_EQ(s.record.latitudeDegrees, c.latitudeDegrees);
        EXPECT_EQ(s.record.latitudeMinutes, c.latitudeMinutes);
        EXPECT_EQ(s.record.longitudeDegrees, c.longitudeDegrees);
        EXPECT_EQ(s.record.longitudeMinutes, c.longitudeMinutes);
        EXPECT_EQ(s.record.timeZone, c.timeZone);
        EXPECT_EQ(s.index.at("tz"), c.tz);
    }
}

std::string lastWord(const std::string& name) {
    size_t blank = name.rfind(' ');
    std::string word = blank == std::string::npos ? name : name.substr(blank + 1);
    for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return word;
}

bool hasGaugeCode(const std::string& id) {
    auto endsWith = [&](const std::string& tail) {
        return id.size() > tail.size() &&
               id.compare(id.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith("-crms") || endsWith("-sfwmd");
}

TEST_F(BundledCatalogue, NamesEndOnAWordAndSharedTownsCarryTheGaugeCode) {
    const std::set<std::string> connectives = {"ab",  "abv", "above", "and", "at", "below", "blw",
                                               "by",  "de",  "del",   "des", "du", "from",  "in",
                                               "la",  "le",  "near",  "nr",  "of", "off",   "on",
                                               "the", "to",  "van",   "via", "&"};
    for (const auto& [code, records] : *files) {
        std::set<std::string> names;
        for (const SubstationRecord& r : records) names.insert(r.name);
        for (const auto& [id, s] : *stations) {
            if (s.subregion != code) continue;
            const std::string& name = s.record.name;
            SCOPED_TRACE(id + " \"" + name + "\"");
            EXPECT_EQ(connectives.count(lastWord(name)), 0u);
            // "Port Sulphur 2" beside "Port Sulphur": a copy numbered where a code would do.
            size_t blank = name.rfind(' ');
            bool numbered = blank != std::string::npos && blank + 1 < name.size() &&
                            std::all_of(name.begin() + blank + 1, name.end(),
                                        [](char ch) { return ch >= '0' && ch <= '9'; }) &&
                            names.count(name.substr(0, blank));
            EXPECT_FALSE(numbered && hasGaugeCode(id));
        }
    }
}

// The search starts at 0h of the day before the start date: a shift of more than half a day
// would move events out of the period it covers.
TEST_F(BundledCatalogue, NoTimeDifferenceExceedsTwelveHours) {
    for (const auto& [code, records] : *files)
        for (const SubstationRecord& r : records) {
            SCOPED_TRACE(std::to_string(code) + " " + r.name);
            for (auto [hours, minutes] : {std::pair{r.highWaterTimeHours, r.highWaterTimeMinutes},
                                          std::pair{r.lowWaterTimeHours, r.lowWaterTimeMinutes}}) {
                if (minutes == UNKNOWN_VALUE) continue;
                EXPECT_LE(std::abs(timeOffsetMinutes(hours, minutes)), 12 * 60);
            }
        }
}

// Recomputed from the two index files alone, so that a fault in the generator's own
// figures shows: a station the choice left out of a full file lies within 10 km of a kept
// station of that file, and the distance the file gives is that one.
TEST_F(BundledCatalogue, LeftOutStationsLieNearAKeptOneOfTheirFile) {
    std::map<int, std::vector<const Station*>> kept;
    for (const auto& [id, s] : *stations) kept[s.subregion].push_back(&s);
    std::map<int, double> largest;
    for (const test::CsvRow& row : test::readCsvRows(DATA / "LEFT-OUT.csv")) {
        const std::string& id = row.at("id");
        SCOPED_TRACE(id + ": " + row.at("why"));
        EXPECT_EQ(stations->count(id), 0u) << "both listed and left out";
        int code = std::stoi(row.at("subregion"));
        bool chosen = row.at("why").rfind("file full", 0) == 0;
        EXPECT_TRUE(!chosen || kept[code].size() == 299u) << "left out of a file not full";
        if (row.at("km").empty()) {
            EXPECT_FALSE(chosen) << "a station left out of a full file without its distance";
            continue;
        }
        double latitude = std::stod(row.at("latitude"));
        double longitude = std::stod(row.at("longitude"));
        double nearest = 1e9;
        for (const Station* k : kept[code])
            nearest = std::min(
                nearest, test::distanceKm(latitude, longitude, std::stod(k->index.at("latitude")),
                                          std::stod(k->index.at("longitude"))));
        EXPECT_NEAR(nearest, std::stod(row.at("km")), 0.01);
        auto named = stations->find(row.at("nearest"));
        ASSERT_NE(named, stations->end());
        EXPECT_EQ(named->second.subregion, code);
        largest[code] = std::max(largest[code], nearest);
    }
    for (int code : {29, 31, 32, 48}) EXPECT_TRUE(largest.count(code)) << code;
    for (const auto& [code, km] : largest) EXPECT_LE(km, 10.0) << "SUBREG." << code;
}

}  // namespace
}  // namespace tw
