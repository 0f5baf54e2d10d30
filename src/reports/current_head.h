#pragma once
// What a current report says of a station before its events: who and where it is, its flood
// and ebb directions, where its events come from, its time and its speeds, in text and json.
#include <optional>
#include <string>

#include "forecast/current_event.h"
#include "forecast/station_clock.h"
#include "reports/json_station.h"
#include "stations/current_index.h"
#include "stations/geo_position.h"

namespace tw {

// "56", or "unknown" where the station does not give it: degrees true, whole.
std::string directionText(const std::optional<double>& degrees);
// A speed in the unit, to the decimals given, without a negative zero.
std::string speedText(double knots, SpeedUnit unit, int decimals);

std::string currentHeadText(const CurrentStation& station, std::optional<double> distanceKm,
                            const std::optional<GeoPosition>& near, const StationClock& clock,
                            SpeedUnit units);

// The station's object as the catalogue tells it: id, name, kind, bin, position, directions,
// mean flow (in units) or reference and differences.
Json currentStationJson(const CurrentStation& station, SpeedUnit units);
// The same with its distance, zone, time scale and units.
Json currentHeadJson(const CurrentStation& station, std::optional<double> distanceKm,
                     const std::optional<GeoPosition>& near, const StationClock& clock,
                     SpeedUnit units);

}  // namespace tw
