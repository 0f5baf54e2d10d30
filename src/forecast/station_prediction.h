#pragma once
// What a forecast found at each station, ready for the writers.
#include <optional>
#include <vector>

#include "forecast/forecast_request.h"
#include "forecast/height_datum.h"
#include "forecast/prediction_event.h"
#include "forecast/prediction_period.h"
#include "forecast/station_almanac.h"
#include "forecast/station_clock.h"
#include "forecast/water_level_curve.h"
#include "stations/geo_position.h"
#include "stations/station_catalogue.h"

namespace tw {

struct LevelsInfo {
    int stepMinutes = 10;
    LevelSource source = LevelSource::HARMONIC_SUM;
};

struct StationPrediction {
    CatalogueStation station;
    std::optional<double> distanceKm;  // from the position the stations were chosen near
    StationClock clock;
    PredictionPeriod period;
    PredictUnits units = PredictUnits::FEET;  // the heights' unit at this station
    HeightDatum datum;                        // what the heights are above
    std::vector<PredictionEvent> events;      // in time order, within the period
    std::optional<LevelsInfo> levels;         // set when the events are water levels
    // With sun or moon: the days that lack a rise or set (text only).
    std::vector<DayNote> dayNotes;
    std::optional<MarkInfo> mark;  // with a mark
    // With a curve step: the water levels from the period's first instant to its end, and
    // where they come from.
    std::vector<PredictionEvent> curve;
    std::optional<LevelsInfo> curveLevels;
};

struct PredictionReport {
    std::optional<GeoPosition> near;
    std::vector<StationPrediction> stations;
};

}  // namespace tw
