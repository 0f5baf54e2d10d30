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

// The parts of a head that tide and current stations share.
// "Times: local time in America/Los_Angeles", without its line end.
std::string timesLine(const StationClock& clock);
// The distance from the position the station was chosen near, and whether it is far ("no
// station lies within ..."; what names the kind); nothing where it was not chosen so.
std::string distanceLines(std::optional<double> distanceKm, const std::optional<GeoPosition>& near,
                          const std::string& what = "station");
// The json's distance and its clock's time zone, named tz as the index names it.
void addDistanceJson(Json& o, std::optional<double> distanceKm,
                     const std::optional<GeoPosition>& near);
void addClockJson(Json& o, const std::string& tz, const StationClock& clock);

// A height in feet as the output's unit gives it: to hundredths, or to decimals.
std::string heightInUnit(double feet, PredictUnits units, int decimals = 2);

}  // namespace tw
