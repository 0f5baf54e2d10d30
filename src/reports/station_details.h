#pragma once
// One station in full: its object of the station list, and its sheet: the reference station,
// the differences of its highs and lows from the reference's, its file's zone and its note.
#include <optional>
#include <string>

#include "stations/station_catalogue.h"

namespace tw {

// note: the station's note from its region's notes file, when it has one.
std::string writeStationDetailsJson(const CatalogueStation& s,
                                    const std::optional<std::string>& note);

}  // namespace tw
