#pragma once
// The query of each endpoint as the plain request the command line would make of its options,
// checked with the command line's checks and in its words.
#include <optional>
#include <string>
#include <vector>

#include "forecast/current_now.h"
#include "forecast/now_reading.h"
#include "reports/current_report_run.h"
#include "reports/report_run.h"
#include "server/request_target.h"
#include "stations/station_search.h"

namespace tw {

inline constexpr size_t MAX_STATIONS_PER_REQUEST = 50;

template <typename Request>
struct ApiRequest {
    std::optional<Request> request;
    std::string error;  // a bad request: the line to answer with
};

struct NowApiRequest {
    NowRequest now;
    OutputFormat format = OutputFormat::JSON;
};

struct StationsApiRequest {
    StationQuery query;
    OutputFormat format = OutputFormat::JSON;
    bool currents = false;  // the current stations instead of the tide stations
};

// /api/v1/now at a current station: the same query, units a speed's.
struct CurrentNowApiRequest {
    CurrentNowRequest now;
    OutputFormat format = OutputFormat::JSON;
};

// /api/v1/predictions: station=ID[,ID...] and the period and output of `predict`; json unless
// format says otherwise.
ApiRequest<ReportRequest> predictionRequest(const std::vector<QueryParameter>& query);
// /api/v1/chart.png|svg|pdf: one station, the period and what predictions take but format,
// and size=WxH.
ApiRequest<ReportRequest> chartRequest(const std::vector<QueryParameter>& query,
                                       PictureFormat format);
// /api/v1/now: station=ID[,ID...], at, time, units, sun, moon, format.
ApiRequest<NowApiRequest> nowRequest(const std::vector<QueryParameter>& query);
// /api/v1/currents: station=ID (one), the period of `currents`, units kn|cm/s|m/s, speeds,
// sun, moon, format json|csv|ics|text.
ApiRequest<CurrentReportRequest> currentsRequest(const std::vector<QueryParameter>& query);
// /api/v1/now when the station is a current station's.
ApiRequest<CurrentNowApiRequest> currentNowRequest(const std::vector<QueryParameter>& query);
// /api/v1/stations: q, near, within, limit, subregion, currents, format.
ApiRequest<StationsApiRequest> stationsRequest(const std::vector<QueryParameter>& query);

// "noaa/9414290,noaa/9414750" as the stations of a request; an error line when it names none,
// an empty one or more than MAX_STATIONS_PER_REQUEST.
std::string takeStationIds(StationChoice& choice, const std::string& text);

}  // namespace tw
