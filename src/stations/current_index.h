#pragma once
// CURRENTS.csv: the current stations, one row each, with their directions, mean flow, bin, and
// either the stem of their constants file (CURRENTS/<stem>.xhc) or their reference station and
// NOAA's differences from it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_directory.h"
#include "stations/geo_position.h"

namespace tw {

inline constexpr const char* CURRENT_INDEX_FILE = "CURRENTS.csv";

// A subordinate station's differences from its reference: minutes added to the reference's
// events and ratios of its speeds; a ratio of 0 leaves the speed unknown.
struct CurrentDifferences {
    int slackBeforeFlood = 0;
    int floodTime = 0;  // maximum (and minimum) flood
    int slackBeforeEbb = 0;
    int ebbTime = 0;  // maximum (and minimum) ebb
    double floodSpeedRatio = 1.0;
    double ebbSpeedRatio = 1.0;

    // The largest of the four times either way, in minutes.
    int largestMinutes() const;
};

struct CurrentStation {
    std::string id;    // "noaa/SFB1202", "noaa/NYH1924@6"
    std::string name;  // UTF-8, safe for any output
    std::string countryCode;
    GeoPosition position;
    std::string zoneName;                  // IANA
    int standardOffsetMinutes = 0;         // east of Greenwich positive
    std::string bin;                       // "" for the default bin
    std::optional<double> floodDirection;  // degrees true
    std::optional<double> ebbDirection;
    bool reference = true;
    double meanFlow = 0.0;  // knots; reference stations
    // The constants the station's events come from: its own, or its reference station's.
    std::string constantsStem;
    std::string referenceId;  // subordinate stations
    CurrentDifferences differences;
};

struct CurrentCatalogue {
    std::vector<CurrentStation> stations;  // in the index's order
};

struct CurrentIndexRead {
    std::optional<CurrentCatalogue> catalogue;  // empty when the file is missing or malformed
    std::string error;                          // set when it is malformed
};

// Columns are found by their heading. The first fault is named: of reading the file, else the
// first row at fault (a subordinate whose reference is not a station with constants among them).
CurrentIndexRead parseCurrentIndex(std::string_view text);
CurrentIndexRead readCurrentIndex(const DataDirectory& data);

// Throws RequestFailure (damaged data) when the index is missing or malformed.
CurrentCatalogue loadCurrentCatalogue(const DataDirectory& data);

}  // namespace tw
