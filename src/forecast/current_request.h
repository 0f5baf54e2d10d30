#pragma once
// A request for current predictions: the stations, the period and time scale as a tide
// prediction takes them, the unit of speed, and what joins the slacks and maxima.
#include <cstdint>
#include <optional>

#include "forecast/current_event.h"
#include "forecast/forecast_request.h"
#include "stations/station_choice.h"

namespace tw {

struct CurrentRequest : RequestPeriod {
    StationChoice stations;  // "all" in the subregion code and station spec: every station
    SpeedUnit units = SpeedUnit::KNOTS;
    std::optional<int> speedsStepMinutes;  // the speed every step instead of the slacks and maxima
    bool sun = false;
    bool moon = false;
    std::optional<int> jobs;  // worker threads; empty for one a core
};

// The period's part of the request, as a tide prediction's period is resolved.
ForecastRequest periodRequest(const CurrentRequest& request);

}  // namespace tw
