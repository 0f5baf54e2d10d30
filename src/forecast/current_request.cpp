/*
 * Carries a current request's stations and period into a ForecastRequest, leaving its other fields
 * at their defaults.
 */
#include "forecast/current_request.h"

namespace tw {

ForecastRequest periodRequest(const CurrentRequest& request) {
    ForecastRequest r;
    r.stations = request.stations;
    static_cast<RequestPeriod&>(r) = request;
    return r;
}

}  // namespace tw
