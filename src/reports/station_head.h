#pragma once
// What a report says of a station before its events: who and where it is, its time and its
// heights, in text and in json.
#include <optional>
#include <string>

#include "forecast/forecast_request.h"
#include "forecast/height_datum.h"
#include "forecast/station_clock.h"
#include "reports/json_station.h"
#include "stations/geo_position.h"
#include "stations/station_catalogue.h"

namespace tw {

// "Station 1: ...", its subregion, reference, id, position, distance (when the stations were
// chosen near a position), times, datum and unit, a line each.
std::string stationHeadText(const CatalogueStation& station, std::optional<double> distanceKm,
                            const std::optional<GeoPosition>& near, const StationClock& clock,
                            PredictUnits units, const HeightDatum& datum);

// The station's object with its distance, zone, datum and unit.
Json stationHeadJson(const CatalogueStation& station, std::optional<double> distanceKm,
                     const std::optional<GeoPosition>& near, const StationClock& clock,
                     PredictUnits units, const HeightDatum& datum);

// A height in feet as the output's unit gives it: to hundredths, or to decimals.
std::string heightInUnit(double feet, PredictUnits units, int decimals = 2);

}  // namespace tw
