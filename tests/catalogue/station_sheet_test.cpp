#include "catalogue/station_sheet.h"

#include <gtest/gtest.h>

#include <fstream>

#include "console/backends/headless_backend.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

class StationSheetTest : public ::testing::Test {
  protected:
    StationSheetResult show(const SubstationRecord& station, std::vector<Key> keys) {
        HeadlessBackend backend(std::move(keys));
        Console console(backend, (tmp.path() / "printer").string());
        StationSheetResult result = showStationSheet(console, request, station, data, notes);
        lastRows.clear();
        for (int r = 1; r <= TextScreen::ROWS; ++r)
            lastRows.push_back(console.screen().visible().rowText(r));
        return result;
    }
    test::TempDir tmp;
    DataDirectory data{tmp.path()};
    PredictionRequest request;
    NoteTable notes;
    std::vector<std::string> lastRows;
};

TEST_F(StationSheetTest, TimeOffsetsAreSignedMinutesOrUnknown) {
    struct Case {
        int16_t hours, minutes, offset;
    };
    const Case cases[] = {{-1, 20, -80},
                          {0, -20, -20},
                          {2, 0, 120},
                          {0, 0, 0},
                          {3, 1111, UNKNOWN_VALUE},
                          {-5, 1111, UNKNOWN_VALUE}};
    for (const Case& c : cases) {
        SubstationRecord s;
        s.name = "Somewhere";
        s.highWaterTimeHours = c.hours;
        s.highWaterTimeMinutes = c.minutes;
        s.lowWaterTimeHours = c.hours;
        s.lowWaterTimeMinutes = c.minutes;
        const StationSheetResult r = show(s, {"y"});
        EXPECT_EQ(r.highWaterTimeOffset, c.offset) << c.hours << " h " << c.minutes << " min";
        EXPECT_EQ(r.lowWaterTimeOffset, c.offset) << c.hours << " h " << c.minutes << " min";
    }
}

TEST_F(StationSheetTest, OnlyLowerCaseYAndNAndEitherXAnswer) {
    struct Case {
        std::vector<Key> keys;
        StationSheetOutcome outcome;
    };
    const Case cases[] = {
        {{"Y", "N", "q", "y"}, StationSheetOutcome::CONTINUE},
        {{"Y", "n"}, StationSheetOutcome::CHOOSE_AGAIN},
        {{"x"}, StationSheetOutcome::EXIT},
        {{"N", extendedKey(SCAN_PGDN), "X"}, StationSheetOutcome::EXIT},
    };
    for (const Case& c : cases) EXPECT_EQ(show(SubstationRecord{}, c.keys).outcome, c.outcome);
}

TEST_F(StationSheetTest, ANoteNeedsItsRegionsNotesFile) {
    request.regionText = "2";
    SubstationRecord s;
    s.name = "Noted";
    s.noteLine = 1;
    EXPECT_EQ(show(s, {"y"}).outcome, StationSheetOutcome::NOTES_FILE_MISSING);
    std::ofstream(tmp.path() / "NOTES.2", std::ios::binary) << "Only note\r\n";
    EXPECT_EQ(show(s, {"y"}).outcome, StationSheetOutcome::CONTINUE);
    EXPECT_EQ(lastRows[15].substr(0, 12), "   Only note");
    // Without a note the file is never opened.
    s.noteLine = 0;
    std::filesystem::remove(tmp.path() / "NOTES.2");
    EXPECT_EQ(show(s, {"y"}).outcome, StationSheetOutcome::CONTINUE);
}

}  // namespace
}  // namespace tw
