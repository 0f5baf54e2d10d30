// A request's target, as a client may send any bytes, taken apart and made the request of its
// endpoint: each query is a request or one error line, never both; a request names at most
// fifty stations; no error line carries a control character from the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/api_requests.h"
#include "server/noaa_api.h"
#include "server/route_table.h"

namespace {

void checkLine(const std::string& error) {
    for (const char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) abort();
}

template <typename T>
void checkOutcome(const tw::ApiRequest<T>& r) {
    if (r.request.has_value() == !r.error.empty()) abort();
    checkLine(r.error);
}

void checkStations(const tw::StationChoice& c) {
    if (c.stationIds.size() > tw::MAX_STATIONS_PER_REQUEST) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const tw::ParsedTarget parsed = tw::parseTarget(raw);
    if (parsed.target.has_value() == !parsed.error.empty()) abort();
    if (!parsed.target) return 0;
    const std::vector<tw::QueryParameter>& query = parsed.target->query;
    const std::optional<tw::RouteMatch> match = tw::matchRoute(*parsed.target);
    if (match && match->route->takesId && match->id.empty()) abort();

    const tw::ApiRequest<tw::ReportRequest> prediction = tw::predictionRequest(query);
    checkOutcome(prediction);
    if (prediction.request) {
        checkStations(prediction.request->forecast.stations);
        if (prediction.request->forecast.jobs != 1) abort();
    }
    const tw::ApiRequest<tw::ReportRequest> chart = tw::chartRequest(query, tw::PictureFormat::SVG);
    checkOutcome(chart);
    if (chart.request) {
        checkStations(chart.request->forecast.stations);
        if (!chart.request->chart) abort();
    }
    const tw::ApiRequest<tw::NowApiRequest> now = tw::nowRequest(query);
    checkOutcome(now);
    if (now.request) checkStations(now.request->now.stations);
    checkOutcome(tw::stationsRequest(query));
    const tw::ApiRequest<tw::CurrentReportRequest> currents = tw::currentsRequest(query);
    checkOutcome(currents);
    // One current station a request, run on one thread.
    if (currents.request && (!currents.request->forecast.stations.stationIds.empty() ||
                             currents.request->forecast.jobs != 1))
        abort();
    const tw::ApiRequest<tw::CurrentNowApiRequest> currentNow = tw::currentNowRequest(query);
    checkOutcome(currentNow);
    if (currentNow.request) checkStations(currentNow.request->now.stations);
    const tw::NoaaParsed noaa =
        tw::noaaRequest(query, date::sys_days{date::July / 15 / 2027} + std::chrono::hours(12));
    if (noaa.request.has_value() == !noaa.error.empty()) abort();
    if (noaa.request && noaa.request->currents && !noaa.request->forecast.datum.empty()) abort();
    checkLine(noaa.error);
    return 0;
}
