/*
 * Writes current predictions as a json document with one object per station. The shared station
 * head comes first, then the period, the source of the speeds if there are any, and the events.
 * Times are civil times of the station's clock.
 */
#include "common/number_text.h"
#include "reports/current_head.h"
#include "reports/current_report_writers.h"

namespace tw {

namespace {

Json stationObject(const CurrentReport& report, const CurrentPrediction& p) {
    Json o = currentHeadJson(p.station, p.distanceKm, report.near, p.clock, report.units);
    o["period"] = {{"start", date::format("%F", p.period.first)},
                   {"end", date::format("%F", p.period.first + date::days(p.period.days - 1))},
                   {"days", p.period.days},
                   {"from", isoTimeText(p.clock.civil(p.period.from))},
                   {"to", isoTimeText(p.clock.civil(p.period.to))}};
    if (p.speeds)
        o["speeds"] = {{"step_minutes", p.speeds->stepMinutes},
                       {"source", speedSourceName(p.speeds->source)}};
    const int decimals = dataSpeedDecimals(report.units);
    Json events = Json::array();
    for (const CurrentEvent& e : p.events) {
        const CivilTime t = p.clock.civil(e.instant);
        Json event = {{"time", isoTimeText(t)},
                      {"date", civilDateText(t)},
                      {"type", eventTypeInfo(e.type).name}};
        // Events of the current always have both keys, null where the value is unknown; events of
        // the sky have neither.
        if (isCurrentType(e.type)) {
            event["speed"] =
                e.knots ? jsonNumber(speedText(*e.knots, report.units, decimals)) : Json(nullptr);
            const std::optional<double> direction = flowDirection(p.station, e);
            event["direction"] = direction ? jsonNumber(fixedText(*direction, 1)) : Json(nullptr);
        }
        events.push_back(std::move(event));
    }
    // Moved in once complete, which avoids copying the whole array.
    o["events"] = std::move(events);
    return o;
}

}  // namespace

std::string writeCurrentJson(const CurrentReport& report) {
    Json stations = Json::array();
    for (const CurrentPrediction& p : report.stations) stations.push_back(stationObject(report, p));
    return stationsDocument(std::move(stations));
}

}  // namespace tw
