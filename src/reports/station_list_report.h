#pragma once
// The station list of `stations`: text for people, csv and json for programs.
#include <string>
#include <vector>

#include "stations/station_choice.h"

namespace tw {

// withDistance: a column of each station's distance (from a position asked for).
std::string writeStationListText(const std::vector<ChosenStation>& rows, bool withDistance);
std::string writeStationListCsv(const std::vector<ChosenStation>& rows);
std::string writeStationListJson(const std::vector<ChosenStation>& rows);

}  // namespace tw
