#pragma once
// Stations near a typed position: a box of half a degree, then of one degree, of latitude.
#include <cstdint>

#include "common/substation_record.h"
#include "console/console.h"

namespace tw {

enum class VicinityOutcome { SELECTED, NOTHING_NEAR };

// A packed dd.mmss angle (degrees x 10000 + minutes x 100 + seconds) in decimal degrees.
double degMinSecToDegrees(int32_t packed);

// Whether a station lies strictly inside the box of half-size h (degrees of latitude)
// around the user; a box reaching over the 180th meridian takes stations beyond it.
bool inVicinityBox(float userLatitude, float userLongitude, float stationLatitude,
                   float stationLongitude, float h);

// SELECTED with stationId set to one of the stations it listed, or NOTHING_NEAR after the
// user has been told and pressed ENTER (the caller shows the station list).
VicinityOutcome findNearbyStations(Console& console, const SubstationTable& table,
                                   int16_t& stationId);

}  // namespace tw
