/*
 * Finds which handler answers a path by trying the rows of one constant table in order. matchRoute
 * hands each row to matchOne, which compares the leading segments and, where the row takes a
 * station id, builds the id from what is left. The match points into the table, which lives as
 * long as the program, so TideService can call the row's answer and endpointOf can read its label
 * from it.
 */
#include "server/route_table.h"

#include <array>

#include "server/api_routes.h"
#include "server/calendar_feed.h"
#include "server/noaa_api.h"
#include "server/service_routes.h"

namespace tw {

namespace {

constexpr std::string_view PAGE[] = {"index.html"};
constexpr std::string_view SCRIPT[] = {"page.js"};
constexpr std::string_view STYLE[] = {"page.css"};
constexpr std::string_view HEALTH[] = {"healthz"};
constexpr std::string_view METRICS[] = {"metrics"};
constexpr std::string_view STATIONS[] = {"api", "v1", "stations"};
constexpr std::string_view PREDICTIONS[] = {"api", "v1", "predictions"};
constexpr std::string_view NOW[] = {"api", "v1", "now"};
constexpr std::string_view CURRENTS[] = {"api", "v1", "currents"};
constexpr std::string_view CHART_PNG[] = {"api", "v1", "chart.png"};
constexpr std::string_view CHART_SVG[] = {"api", "v1", "chart.svg"};
constexpr std::string_view CHART_PDF[] = {"api", "v1", "chart.pdf"};
constexpr std::string_view CALENDAR[] = {"calendar"};
constexpr std::string_view NOAA[] = {"api", "prod", "datagetter"};

// The name "page" is more than a label: TideService::answer compares with it when it adds the
// common headers. The row without segments matches "/" alone, since a row that takes no id must
// match in length too.
const std::array<Route, 16> ROUTES = {{
    {"page", {}, false, {}, pageAnswer},
    {"page", PAGE, false, {}, pageAnswer},
    {"page", SCRIPT, false, {}, pageAnswer},
    {"page", STYLE, false, {}, pageAnswer},
    {"healthz", HEALTH, false, {}, healthAnswer},
    {"metrics", METRICS, false, {}, metricsAnswer},
    {"stations", STATIONS, false, {}, stationsAnswer},
    {"station", STATIONS, true, {}, stationAnswer},
    {"predictions", PREDICTIONS, false, {}, predictionsAnswer},
    {"now", NOW, false, {}, nowAnswer},
    {"currents", CURRENTS, false, {}, currentsAnswer},
    {"chart", CHART_PNG, false, {}, chartPngAnswer},
    {"chart", CHART_SVG, false, {}, chartSvgAnswer},
    {"chart", CHART_PDF, false, {}, chartPdfAnswer},
    {"calendar", CALENDAR, true, ".ics", calendarFeedAnswer},
    {"noaa", NOAA, false, {}, noaaAnswer},
}};

// The length is compared first so that the loop stays inside segments. An empty head fits any
// path, so matchOne has to check the length itself.
bool beginsWith(const std::vector<std::string>& segments, std::span<const std::string_view> head) {
    if (segments.size() < head.size()) return false;
    for (size_t i = 0; i < head.size(); ++i)
        if (segments[i] != head[i]) return false;
    return true;
}

std::optional<RouteMatch> matchOne(const Route& route, const RequestTarget& target) {
    const std::vector<std::string>& s = target.segments;
    if (!beginsWith(s, route.segments)) return std::nullopt;
    if (!route.takesId) {
        if (s.size() != route.segments.size()) return std::nullopt;
        return RouteMatch{&route, {}};
    }
    // With nothing after the head there is no id, which keeps /api/v1/stations for the list row
    // and leaves longer paths to the station row.
    if (s.size() == route.segments.size()) return std::nullopt;
    std::string id = joinedSegments(s, route.segments.size());
    // /calendar/noaa/SFB1202.ics gives "noaa/SFB1202.ics" and then the id "noaa/SFB1202";
    // /calendar/.ics leaves an empty id and is no match.
    if (!route.idSuffix.empty()) {
        if (!id.ends_with(route.idSuffix)) return std::nullopt;
        id.resize(id.size() - route.idSuffix.size());
    }
    if (id.empty()) return std::nullopt;
    return RouteMatch{&route, std::move(id)};
}

}  // namespace

std::span<const Route> routes() {
    return ROUTES;
}

std::optional<RouteMatch> matchRoute(const RequestTarget& target) {
    for (const Route& route : ROUTES)
        if (std::optional<RouteMatch> m = matchOne(route, target)) return m;
    return std::nullopt;
}

}  // namespace tw
