/*
 * Writes tide predictions as one json document, an object for each station with its head, period
 * and events. The members that describe the station come from stationHeadJson, and
 * stationsDocument wraps the array and turns it into text.
 */
#include "common/number_text.h"
#include "reports/json_station.h"
#include "reports/report_writers.h"
#include "reports/station_head.h"

namespace tw {

namespace {

Json stationObject(const PredictionReport& report, const StationPrediction& p) {
    Json o = stationHeadJson(p.station, p.distanceKm, report.near, p.clock, p.units, p.datum);
    o["period"] = {{"start", date::format("%F", p.period.first)},
                   {"end", date::format("%F", p.period.first + date::days(p.period.days - 1))},
                   {"days", p.period.days},
                   {"from", isoTimeText(p.clock.civil(p.period.from))},
                   {"to", isoTimeText(p.clock.civil(p.period.to))}};
    if (p.levels)
        o["levels"] = {{"step_minutes", p.levels->stepMinutes},
                       {"source", levelSourceName(p.levels->source)}};
    Json events = Json::array();
    for (const PredictionEvent& e : p.events) {
        const CivilTime t = p.clock.civil(e.instant);
        // Goes through text so that the number has the decimals chosen for data; without a height
        // the member is null, not left out.
        const std::optional<std::string> height = dataHeightText(e, p.units);
        // An event whose time is not known still gets its date.
        events.push_back({{"time", e.timeKnown ? Json(isoTimeText(t)) : Json(nullptr)},
                          {"date", civilDateText(t)},
                          {"type", eventTypeInfo(e.type).name},
                          {"height", height ? jsonNumber(*height) : Json(nullptr)}});
    }
    o["events"] = std::move(events);
    return o;
}

}  // namespace

std::string writeJsonReport(const PredictionReport& report) {
    Json stations = Json::array();
    for (const StationPrediction& p : report.stations) stations.push_back(stationObject(report, p));
    return stationsDocument(std::move(stations));
}

}  // namespace tw
