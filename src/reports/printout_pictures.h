#pragma once
// The interactive program's own outputs of a prediction: the printout's listing and the
// graph's picture, from its engine run in standard time.
#include <string>
#include <vector>

#include "forecast/forecast_run.h"
#include "forecast/station_prediction.h"

namespace tw {

// The printout's listing of each station in turn, a blank line between them. Throws
// RequestFailure: a period of more than 31 days (bad request), constants that cannot be read.
std::string printoutListings(const ForecastContext& context, const ForecastRequest& request,
                             const std::vector<ChosenStation>& chosen);

// The PNG of the graph of the period's first three days, in the station's standard time as on
// the screen. Throws RequestFailure (bad request) when a time or height there is unknown.
std::string graphPicture(const ForecastContext& context, const StationPrediction& prediction);

}  // namespace tw
