#pragma once
// One station of a subregion file, and the table the file is loaded into.
#include <array>
#include <cstdint>
#include <string>

namespace tw {

constexpr int16_t UNKNOWN_VALUE = 1111;
constexpr int STATION_SLOTS = 300;
constexpr int SUBREG_MAX_STATIONS = 299;

struct SubstationRecord {
    int16_t id = 0;
    std::string name;
    std::string referenceStation;
    int16_t latitudeDegrees = 0;
    int16_t latitudeMinutes = 0;
    int16_t longitudeDegrees = 0;
    int16_t longitudeMinutes = 0;
    int16_t highWaterTimeHours = 0;
    int16_t highWaterTimeMinutes = 0;
    int16_t lowWaterTimeHours = 0;
    int16_t lowWaterTimeMinutes = 0;
    int16_t highWaterHeightRatio = 0;
    int16_t highWaterHeightDifference = 0;
    int16_t lowWaterHeightRatio = 0;
    int16_t lowWaterHeightDifference = 0;
    int16_t timeZone = 0;
    int16_t noteLine = 0;
};

// Slots 0..300; slot 0 is never used, the list ends at the first empty name.
struct SubstationTable {
    std::array<SubstationRecord, STATION_SLOTS + 1> slots{};
};

// Number of listed stations: slots 1.. up to the one before the first empty name.
int listLength(const SubstationTable& table);

// (|major| + minor/60) * sign(major), or minor/60 when major is 0.
double signedPairValue(int major, int minor);

// Signed minutes of an hour/minute time difference; UNKNOWN_VALUE when minutes is 1111.
int16_t timeOffsetMinutes(int16_t hours, int16_t minutes);

}  // namespace tw
