#pragma once
// What every answer of the server reads: the prediction service loaded once, when its data last
// changed, the state of the server for /metrics; and one request as a route sees it.
#include <chrono>
#include <functional>
#include <string>

#include "forecast/current_forecast.h"
#include "forecast/forecast_run.h"
#include "modules/http_module.h"
#include "server/request_target.h"

namespace tw {

struct ServiceContext {
    ForecastContext forecast;  // its catalogue is the whole catalogue, loaded once
    const Catalogue& catalogue;
    // Its catalogue is the current stations', loaded once; none where the data have no index.
    CurrentContext currents;
    // The newest change of any file of the data directory when the server started.
    std::chrono::sys_seconds dataModified;
    size_t maxAnswerBytes = 0;  // the largest answer held to be sent
    // /metrics: the Prometheus text of the server as it is.
    std::function<std::string()> metricsText;
};

struct RouteCall {
    const ServiceContext& service;
    const HttpRequest& http;
    const RequestTarget& target;
    std::string id;  // for a route that takes a station id in its path
};

}  // namespace tw
