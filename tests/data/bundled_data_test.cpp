// The data that ships with the program: every station file loads, every harmonic file it
// names loads, and every reference station gives a sound day of highs and lows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "catalogue/substation_file.h"
#include "common/program_tables.h"
#include "engine/extra_constituent_table.h"
#include "engine/extra_constituents.h"
#include "engine/harmonic_constants.h"
#include "engine/tide_engine.h"
#include "files/data_directory.h"
#include "files/data_items.h"
#include "support/built_tables.h"

namespace tw {
namespace {

constexpr int NOTE_LENGTH_LIMIT = 77;  // one screen row from column 4

struct BundledData : ::testing::Test {
    static std::vector<int> subregionCodes() {
        std::vector<int> codes;
        for (int code = 11; code <= 59; ++code)
            if (!subregionName(tables, code).empty()) codes.push_back(code);
        return codes;
    }

    static inline const ProgramTables& tables = test::builtTables();
    DataDirectory data{std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data"};
};

int noteCount(const DataDirectory& data, int region) {
    std::optional<std::string> content = data.readFile("NOTES." + std::to_string(region));
    if (!content) return -1;
    ItemReader reader(*content);
    int count = 0;
    while (!reader.atEnd()) {
        std::string note = reader.readText();
        EXPECT_LE(note.size(), size_t(NOTE_LENGTH_LIMIT)) << note;
        ++count;
    }
    return count;
}

TEST_F(BundledData, StationFilesLoadWithSoundRecords) {
    std::vector<int> codes = subregionCodes();
    ASSERT_EQ(codes.size(), 39u);
    auto table = std::make_unique<SubstationTable>();
    for (int code : codes) {
        SCOPED_TRACE("SUBREG." + std::to_string(code));
        int notes = noteCount(data, code / 10);
        ASSERT_GT(notes, 0) << "NOTES." << code / 10;
        ASSERT_LE(notes, 41);
        ASSERT_TRUE(loadSubregionFile(data, subregionFileName(std::to_string(code)), *table));
        int count = listLength(*table);
        EXPECT_GE(count, 1);
        EXPECT_LE(count, SUBREG_MAX_STATIONS);
        std::set<std::string> names;
        for (int slot = 1; slot <= count; ++slot) {
            const SubstationRecord& s = table->slots[slot];
            SCOPED_TRACE(s.name);
            EXPECT_LE(s.name.size(), 30u);
            std::string upper;
            for (unsigned char c : s.name) {
                EXPECT_TRUE(c >= 0x20 && c != 0x7F && c != '"');
                upper += static_cast<char>(std::toupper(c));
            }
            EXPECT_TRUE(names.insert(upper).second) << "name repeated";
            EXPECT_TRUE(DataDirectory::isPlainName(s.referenceStation));
            EXPECT_LE(s.referenceStation.size(), 8u);
            EXPECT_LT(std::abs(s.latitudeMinutes), 60);
            EXPECT_LT(std::abs(s.longitudeMinutes), 60);
            EXPECT_LE(std::abs(signedPairValue(s.latitudeDegrees, s.latitudeMinutes)), 90.0);
            EXPECT_LE(std::abs(signedPairValue(s.longitudeDegrees, s.longitudeMinutes)), 180.0);
            double zone = std::abs(s.timeZone) > 20 ? s.timeZone / 100.0 : s.timeZone;
            EXPECT_TRUE(zone >= -12 && zone <= 14) << s.timeZone;
            EXPECT_GE(s.noteLine, 1);
            EXPECT_LE(s.noteLine, notes);
        }
        // The terminating line follows the last station.
        EXPECT_EQ(table->slots[count + 1].name, "");
    }
}

TEST_F(BundledData, HistoryFileNamesTheGoldenGateInSubregion44) {
    std::optional<std::string> content = data.readFile("HISTORY.DAT");
    ASSERT_TRUE(content);
    ItemReader reader(*content);
    EXPECT_EQ(reader.readText(), "4");
    EXPECT_EQ(reader.readText(), "4");
    std::string name = reader.readText();
    int16_t slot = reader.readInt16();
    EXPECT_EQ(name, "San Francisco (Golden Gate)");
    auto table = std::make_unique<SubstationTable>();
    ASSERT_TRUE(loadSubregionFile(data, subregionFileName("44"), *table));
    ASSERT_TRUE(slot >= 1 && slot <= listLength(*table));
    EXPECT_EQ(table->slots[slot].name, name);
}

bool isReferenceRecord(const SubstationRecord& s) {
    return s.highWaterTimeHours == 0 && s.highWaterTimeMinutes == 0 && s.lowWaterTimeHours == 0 &&
           s.lowWaterTimeMinutes == 0 && s.highWaterHeightRatio == 100 &&
           s.highWaterHeightDifference == 0 && s.lowWaterHeightRatio == 100 &&
           s.lowWaterHeightDifference == 0;
}

// One day for every harmonic file: it loads, and (run for its reference station where that
// is listed) gives highs and lows that alternate, in time order, none of them missing.
TEST_F(BundledData, EveryHarmonicFileGivesAlternatingHighsAndLows) {
    // stem -> a station that uses it, its reference station where one is listed
    std::map<std::string, SubstationRecord> byStem;
    auto table = std::make_unique<SubstationTable>();
    for (int code : subregionCodes()) {
        ASSERT_TRUE(loadSubregionFile(data, subregionFileName(std::to_string(code)), *table));
        for (int slot = 1; slot <= listLength(*table); ++slot) {
            const SubstationRecord& s = table->slots[slot];
            auto [it, fresh] = byStem.try_emplace(s.referenceStation, s);
            if (!fresh && isReferenceRecord(s) && !isReferenceRecord(it->second)) it->second = s;
        }
    }
    ASSERT_GT(byStem.size(), 1000u);

    PredictionRequest request;
    request.startMonth = 7;
    request.startDay = 15;
    request.startYear = 2027;
    request.numberOfDays = 1;
    auto state = std::make_unique<EngineState>();
    auto events = std::make_unique<TideEventList>();
    auto constants = std::make_unique<ReferenceConstants>();
    int references = 0;
    for (const auto& [stem, station] : byStem) {
        SCOPED_TRACE(stem + " " + station.name);
        ASSERT_TRUE(loadHarmonicConstants(data, stem, *constants));
        EXPECT_GT(*std::max_element(constants->amplitudeCode.begin() + 1,
                                    constants->amplitudeCode.begin() + CONSTITUENT_COUNT + 1),
                  0);
        StationTimeOffsets offsets{
            timeOffsetMinutes(station.highWaterTimeHours, station.highWaterTimeMinutes),
            timeOffsetMinutes(station.lowWaterTimeHours, station.lowWaterTimeMinutes)};
        EngineOutcome outcome =
            runTideEngine(tables, request, station, offsets, data, *state, *events);
        ASSERT_TRUE(outcome.ok) << outcome.failedStem;
        if (!isReferenceRecord(station)) continue;
        ++references;
        // The day before, the day and two days after: a diurnal tide gives about two a day.
        ASSERT_GE(events->eventCount, 6);
        for (int i = 1; i <= events->eventCount; ++i) {
            EXPECT_FALSE(events->timeUnknown[i]) << "event " << i;
            EXPECT_NE(events->eventHeight[i], MISSING_HEIGHT) << "event " << i;
            EXPECT_NE(events->events[i].minute, MISSING_TIME_MINUTE) << "event " << i;
            if (i > 1) {
                EXPECT_NE(events->kind[i], events->kind[i - 1]) << "event " << i;
                EXPECT_GT(events->eventMinute[i], events->eventMinute[i - 1]) << "event " << i;
            }
        }
        if (HasFailure()) break;  // one station's detail is enough to read
    }
    EXPECT_GT(references, 1000);
}

// The companion files: each beside the constants file of a reference station that stations
// use, each sound, and with its rows the station still gives a sound day.
TEST_F(BundledData, EveryCompanionFileLoadsBesideTheConstantsItCompletes) {
    std::set<std::string> stems;
    auto table = std::make_unique<SubstationTable>();
    for (int code : subregionCodes()) {
        ASSERT_TRUE(loadSubregionFile(data, subregionFileName(std::to_string(code)), *table));
        for (int slot = 1; slot <= listLength(*table); ++slot) {
            std::string upper;
            for (unsigned char c : table->slots[slot].referenceStation)
                upper += static_cast<char>(std::toupper(c));
            stems.insert(upper);
        }
    }
    PredictionRequest request;
    request.startMonth = 1;
    request.startDay = 10;
    request.startYear = 2028;
    request.numberOfDays = 1;
    request.constituentRows = ConstituentRows::ALL;
    auto state = std::make_unique<EngineState>();
    auto events = std::make_unique<TideEventList>();
    std::map<std::string, int> stationsWithRow;
    int companions = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data" / "REFSTA")) {
        const std::filesystem::path file = entry.path();
        if (file.extension() != ".xtc") continue;
        ++companions;
        const std::string stem = file.stem().string();
        SCOPED_TRACE(stem);
        std::string upper;
        for (unsigned char c : stem) upper += static_cast<char>(std::toupper(c));
        EXPECT_TRUE(stems.count(upper)) << "no station uses it";
        EXPECT_TRUE(std::filesystem::exists(file.parent_path() / (stem + ".xhc")));
        auto constants = std::make_unique<ReferenceConstants>();
        ASSERT_EQ(loadExtraConstituents(data, stem, *constants), ExtraConstituentsRead::READ);
        int rows = 0;
        for (size_t r = 0; r < EXTRA_CONSTITUENT_TABLE.size(); ++r) {
            if (constants->extraAmplitudeCode[r] == 0) continue;
            ++rows;
            ++stationsWithRow[EXTRA_CONSTITUENT_TABLE[r].row.name];
        }
        EXPECT_GT(rows, 0) << "a companion without a row";
        SubstationRecord station;
        station.referenceStation = stem;
        ASSERT_TRUE(runTideEngine(tables, request, station, {}, data, *state, *events).ok);
        EXPECT_GE(events->eventCount, 6);
        for (int i = 2; i <= events->eventCount; ++i)
            EXPECT_NE(events->kind[i], events->kind[i - 1]) << "event " << i;
        if (HasFailure()) break;
    }
    // TICON-4's own set at its published stations, Kartverket's at its 33.
    EXPECT_GT(companions, 1500);
    EXPECT_GT(stationsWithRow["MA2"], 1500);
    EXPECT_GT(stationsWithRow["3N2"], 1500);
    EXPECT_GE(stationsWithRow["GAMMA2"], 10);
}

}  // namespace
}  // namespace tw
