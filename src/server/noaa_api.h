#pragma once
// /api/prod/datagetter: the query and the answers of NOAA's CO-OPS data API for its
// predictions product, so that programs written for that service work offline here.
#include <optional>
#include <string>
#include <vector>

#include "forecast/current_run.h"
#include "forecast/forecast_request.h"
#include "forecast/station_prediction.h"
#include "modules/http_module.h"
#include "server/request_target.h"
#include "server/service_context.h"

namespace tw {

enum class NoaaFormat : uint8_t { JSON, CSV, XML };

struct NoaaRequest {
    ForecastRequest forecast;  // one station, the period, time scale, units and levels
    bool hilo = false;         // the highs and lows; else levels at the interval
    NoaaFormat format = NoaaFormat::JSON;
    std::string datum;      // as asked, upper case; empty: the station's own
    bool currents = false;  // currents_predictions: hilo is then max_slack, feet knots
    std::string bin;        // a current station's bin, as asked
};

struct NoaaParsed {
    std::optional<NoaaRequest> request;
    NoaaFormat format = NoaaFormat::JSON;  // also for the error, when the format was readable
    std::string error;
};

// now: the instant that range= alone counts back from.
NoaaParsed noaaRequest(const std::vector<QueryParameter>& query, Instant now);

// The datum asked made the forecast's: none at the station's own chart datum, NOAA's names
// made the datum index's (NAVD is NAVD88); an error line for a datum refused before the run.
// Whether the station lists it is the run's to say.
std::string takeNoaaDatum(NoaaRequest& request, const CatalogueStation& station);

// NOAA's error object in the format asked: {"error": {"message": "..."}}.
std::string noaaError(NoaaFormat format, const std::string& message);
// The predictions of one station as NOAA writes them: "t" in the request's time scale,
// "v" to three decimals, "type" H or L for the highs and lows.
std::string writeNoaaPredictions(const StationPrediction& p, const NoaaRequest& request);
const char* noaaContentType(NoaaFormat format);
// A current station's slacks and maxima (or speeds at the interval) as NOAA writes its
// currents_predictions: {"current_predictions": {"cp": [...]}}, speeds in units.
std::string writeNoaaCurrents(const CurrentPrediction& p, const NoaaRequest& request,
                              SpeedUnit units);

HttpAnswer noaaAnswer(const RouteCall& call);

}  // namespace tw
