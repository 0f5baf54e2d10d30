#pragma once
// The station list of `stations`: text for people, csv and json for programs.
#include <string>
#include <vector>

#include "reports/json_station.h"
#include "stations/station_choice.h"

namespace tw {

// withDistance: a column of each station's distance (from a position asked for).
std::string writeStationListText(const std::vector<ChosenStation>& rows, bool withDistance);
std::string writeStationListCsv(const std::vector<ChosenStation>& rows);
std::string writeStationListJson(const std::vector<ChosenStation>& rows);
// A station's object in the json list, without its distance.
Json stationListJson(const CatalogueStation& s);

}  // namespace tw
