#pragma once
// The unit a station's heights are given in: the one asked for, or the place's own.
#include <optional>
#include <vector>

#include "forecast/forecast_request.h"
#include "stations/station_catalogue.h"
#include "stations/station_choice.h"

namespace tw {

// Feet at NOAA's stations and at the gauges of US agencies, metres elsewhere; feet for a
// station without an id, the unit its files hold.
PredictUnits placeUnits(const CatalogueStation& station);

PredictUnits unitsAt(UnitsChoice choice, const CatalogueStation& station);

// A mark without a unit of its own is in the stations' unit: where the units differ it is
// refused (BAD_REQUEST).
void checkMarkUnit(const std::optional<MarkLevel>& mark, UnitsChoice choice,
                   const std::vector<ChosenStation>& chosen);

}  // namespace tw
