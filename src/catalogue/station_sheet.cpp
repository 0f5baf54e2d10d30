#include "catalogue/station_sheet.h"

#include <cmath>
#include <string>

#include "console/picture.h"

namespace tw {

namespace {

struct WaterLabels {
    const char* timeDashes;
    const char* timePicture;
    const char* heightDashes;
    const char* heightPicture;
};

constexpr WaterLabels HIGH_WATER{
    "Time diff. hi water:  --     --", "Time diff. hi water:  +# Hrs +## min",
    "Difference hi water:  -----  -----", "Difference hi water:  *#.##  +##.# "};
constexpr WaterLabels LOW_WATER{
    "Time diff. lo water:  --     --", "Time diff. lo water:  +# Hrs +## min",
    "Difference lo water:  -----  -----", "Difference lo water:  *#.##  +##.# "};

// Prints the time difference on its row and returns the offset in minutes.
int16_t printTimeDifference(TextScreen& screen, int row, const WaterLabels& labels, int16_t hours,
                            int16_t minutes) {
    screen.locate(row, 10);
    if (minutes == UNKNOWN_VALUE) {
        screen.printLine(labels.timeDashes);
        return UNKNOWN_VALUE;
    }
    screen.printLine(formatPicture(labels.timePicture, {double(hours), double(minutes)}));
    return timeOffsetMinutes(hours, minutes);
}

void printHeightDifference(TextScreen& screen, int row, const WaterLabels& labels, int16_t ratio,
                           int16_t difference, const PredictionRequest& request) {
    screen.locate(row, 10);
    if (difference == UNKNOWN_VALUE) {
        screen.printLine(labels.heightDashes);
        return;
    }
    const float shownRatio = static_cast<float>(ratio) / 100.0f;
    const float shownDifference = static_cast<float>(difference) * request.unitFactor / 10.0f;
    screen.print(formatPicture(labels.heightPicture, {shownRatio, shownDifference}));
    screen.printLine(request.unitLabel);
}

float timeZoneHours(int16_t timeZone) {
    float zone = static_cast<float>(timeZone);
    if (std::fabs(zone) > 20.0f) zone /= 100.0f;
    return zone;
}

StationSheetOutcome waitForAnswer(Console& console) {
    for (;;) {
        const Key key = console.waitKey();
        if (isPlainKey(key, 'y')) return StationSheetOutcome::CONTINUE;
        if (isPlainKey(key, 'n')) return StationSheetOutcome::CHOOSE_AGAIN;
        if (isPlainKey(key, 'x') || isPlainKey(key, 'X')) return StationSheetOutcome::EXIT;
    }
}

}  // namespace

StationSheetResult showStationSheet(Console& console, const PredictionRequest& request,
                                    const SubstationRecord& s, const DataDirectory& data,
                                    NoteTable& notes) {
    TextScreen& screen = console.screen();
    StationSheetResult result;
    screen.resetTextWindow();
    screen.clearScreen();
    screen.locate(2, 20);
    screen.printLine("Selected Station: " + request.stationName);

    screen.locate(4, 10);
    screen.print(formatPicture("Latitude:     +## Deg ## min",
                               {double(s.latitudeDegrees), double(s.latitudeMinutes)}));
    screen.print("     ");
    screen.printLine(formatPicture("Longitude:   +### Deg ## min",
                                   {double(s.longitudeDegrees), double(s.longitudeMinutes)}));
    screen.locate(6, 10);
    screen.printLine("Reference Station:   " + s.referenceStation);

    result.highWaterTimeOffset =
        printTimeDifference(screen, 8, HIGH_WATER, s.highWaterTimeHours, s.highWaterTimeMinutes);
    result.lowWaterTimeOffset =
        printTimeDifference(screen, 9, LOW_WATER, s.lowWaterTimeHours, s.lowWaterTimeMinutes);
    printHeightDifference(screen, 11, HIGH_WATER, s.highWaterHeightRatio,
                          s.highWaterHeightDifference, request);
    printHeightDifference(screen, 12, LOW_WATER, s.lowWaterHeightRatio, s.lowWaterHeightDifference,
                          request);
    screen.locate(14, 10);
    screen.printLine("Time Zone:            " + plainNumber(timeZoneHours(s.timeZone)));

    if (s.noteLine > 0) {
        const std::optional<int> read = readNotesFile(data, request.regionText, notes);
        if (!read) {
            result.outcome = StationSheetOutcome::NOTES_FILE_MISSING;
            return result;
        }
        // A note number the file does not reach has nothing to show.
        if (s.noteLine <= *read) {
            screen.lineEnd();
            screen.atColumn(4);
            screen.printLine(notes.notes[s.noteLine]);
        }
    }

    if (result.highWaterTimeOffset == UNKNOWN_VALUE || s.lowWaterTimeMinutes == UNKNOWN_VALUE ||
        s.highWaterHeightDifference == UNKNOWN_VALUE ||
        s.lowWaterHeightDifference == UNKNOWN_VALUE) {
        screen.lineEnd();
        screen.atColumn(10);
        screen.printLine("Dashes indicate unreliable, unknown or inapplicable data.");
    }

    screen.lineEnd();
    screen.lineEnd();
    screen.atColumn(10);
    screen.printLine("Do you want to continue with this station? (y/n): ");
    screen.atColumn(10);
    screen.printLine("(Press <X> to exit)");
    result.outcome = waitForAnswer(console);
    return result;
}

}  // namespace tw
