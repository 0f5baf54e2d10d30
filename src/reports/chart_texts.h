#pragma once
// What a chart says in words: the station in its title, the period, its time scale and where
// its curve comes from.
#include <optional>
#include <string>

#include "forecast/station_prediction.h"

namespace tw {

// "Thu 15 Jul 2027 to Sat 17 Jul 2027", or with the clock times of a period of instants.
std::string chartPeriodText(const StationPrediction& p);
// "noaa/9414290 · 37.8063 N, 122.4659 W · reference station · <source note>"
std::string chartStationLine(const StationPrediction& p, const std::string& sourceNote);
// "Times: PDT (UTC-07:00), local time in America/Los_Angeles", with the clock's changes.
std::string chartTimesText(const StationPrediction& p);
// "Reference station" or "Subordinate station of GOLDGATE" with its differences.
std::string stationKindText(const CatalogueStation& station);

}  // namespace tw
