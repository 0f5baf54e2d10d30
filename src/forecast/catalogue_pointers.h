#pragma once
// Tide stations and current stations are predicted by different commands: an id of the other
// catalogue gets a line that names the command to use.
#include <optional>
#include <string>

#include "files/data_directory.h"

namespace tw {

// "noaa/SFB1202 is a current station: tidewatch currents --station-id noaa/SFB1202"; empty when
// the id names no current station (or the current index cannot be read).
std::optional<std::string> currentStationPointer(const DataDirectory& data, const std::string& id);
// The same for an id of the tide catalogue's index, given to `currents`.
std::optional<std::string> tideStationPointer(const DataDirectory& data, const std::string& id);

}  // namespace tw
