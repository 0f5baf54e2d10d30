// The current data that ships with the program: what the import's checks promise, checked on
// the committed files.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/current_constants.h"
#include "files/data_directory.h"
#include "stations/current_index.h"
#include "support/csv_rows.h"

namespace tw {
namespace {

const std::filesystem::path DATA = std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data";

TEST(BundledCurrents, TheIndexHoldsEveryUsableStationAndEachConstantsFileItNames) {
    const DataDirectory data(DATA);
    const CurrentCatalogue catalogue = loadCurrentCatalogue(data);
    size_t references = 0, subordinates = 0, bins = 0, noEbb = 0, noFlood = 0;
    std::set<std::string> stems;
    for (const CurrentStation& s : catalogue.stations) {
        SCOPED_TRACE(s.id);
        EXPECT_TRUE(s.id.starts_with("noaa/"));
        EXPECT_EQ(s.countryCode.size(), 2u);
        EXPECT_FALSE(s.zoneName.empty());
        noEbb += !s.ebbDirection;
        noFlood += !s.floodDirection;
        // The bin is the number after @ in the id, and only there.
        const size_t at = s.id.find('@');
        EXPECT_EQ(s.bin, at == std::string::npos ? "" : s.id.substr(at + 1));
        bins += !s.bin.empty();
        if (!s.reference) {
            ++subordinates;
            // The differences stay within what the widened runs cover.
            EXPECT_LE(s.differences.largestMinutes(), 12 * 60);
            continue;
        }
        ++references;
        // Stems are looked up without case: no two may share one.
        std::string upper = s.constantsStem;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(stems.insert(upper).second);
        ReferenceConstants constants;
        ASSERT_TRUE(loadCurrentConstants(data, s.constantsStem, constants));
        // The file's mean flow is the index's, its zone the station's standard time.
        EXPECT_NEAR(constants.meanLevel / 1000.0, s.meanFlow, 0.0005);
        EXPECT_EQ(constants.secondHeaderValue, s.standardOffsetMinutes);
        int slots = 0;
        for (size_t k = 1; k <= CONSTITUENT_COUNT; ++k) {
            slots += constants.amplitudeCode[k] != 0;
            EXPECT_GE(constants.amplitudeCode[k], 0);
            EXPECT_GE(constants.phaseLagCode[k], 0);
            EXPECT_LT(constants.phaseLagCode[k], 3600);
        }
        EXPECT_GE(slots, 5);
    }
    EXPECT_EQ(references, 856u);
    EXPECT_EQ(subordinates, 1705u);
    EXPECT_EQ(bins, 14u);
    EXPECT_EQ(noEbb, 13u);
    EXPECT_EQ(noFlood, 1u);
    // No file the index does not name.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DATA / "CURRENTS")) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".xhc");
    }
    EXPECT_EQ(files, references);
}

TEST(BundledCurrents, TheStationsLeftOutAreListedWithTheReason) {
    const std::vector<test::CsvRow> rows = test::readCsvRows(DATA / "CURRENTS-LEFT-OUT.csv");
    ASSERT_EQ(rows.size(), 25u);
    size_t canadian = 0;
    for (const test::CsvRow& row : rows) {
        EXPECT_EQ(row.at("why"), "no harmonic constants and no current offsets");
        canadian += row.at("id").starts_with("chs-");
    }
    EXPECT_EQ(canadian, 24u);
    EXPECT_EQ(rows.back().at("id"), "noaa-boundary-pass");
}

}  // namespace
}  // namespace tw
