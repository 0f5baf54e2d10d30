#include "forecast/current_request.h"

namespace tw {

ForecastRequest periodRequest(const CurrentRequest& request) {
    ForecastRequest r;
    r.stations = request.stations;
    r.start = request.start;
    r.days = request.days;
    r.hours = request.hours;
    r.end = request.end;
    r.time = request.time;
    return r;
}

}  // namespace tw
