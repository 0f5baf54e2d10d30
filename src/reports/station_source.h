#pragma once
// Where a station's data come from, as its sheet says it: the note its record points to.
#include <string>

#include "files/data_directory.h"
#include "stations/station_catalogue.h"

namespace tw {

// The station's note, safe for any output; empty when it has none or its region's notes file
// cannot be read.
std::string stationSourceNote(const DataDirectory& data, const CatalogueStation& station);

}  // namespace tw
