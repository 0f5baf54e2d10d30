/*
 * Reports what the current is doing at one moment at each chosen station, and which slack, maximum
 * and sky events lie around it. runCurrentNowReport chooses the stations, takes a reading of each,
 * writes the readings in one format and returns notices for its caller. The three writers work
 * from the same readings, and times pass through each reading's own clock. A reading may lack a
 * speed or a neighbouring event, and each format has its own way of leaving that out. Text drops
 * the sign of the present speed; json and CSV keep it.
 */
#include "reports/current_now_report.h"

#include <cmath>

#include "common/csv_records.h"
#include "common/number_text.h"
#include "reports/current_head.h"
#include "reports/current_report_run.h"
#include "reports/report_writers.h"

namespace tw {

namespace {

using std::chrono::minutes;

// "2 h 13 min", "45 min"
std::string spanText(minutes span) {
    const long total = span.count();
    // Below an hour the minutes stand alone; 133 gives "2 h 13 min" and 120 gives "2 h 0 min".
    if (total < 60) return std::to_string(total) + " min";
    return std::to_string(total / 60) + " h " + std::to_string(total % 60) + " min";
}

std::string timeText(const CurrentNowReading& r, const CurrentEvent& e) {
    return isoTimeText(r.clock.civil(e.instant));
}

std::string textEventLine(const std::string& label, const CurrentNowReading& r,
                          const CurrentEvent& e, SpeedUnit units) {
    const CivilTime t = r.clock.civil(e.instant);
    std::string line = label;
    // Pads the label to 20 columns: "Next slack" has 10 letters and gets 10 spaces. The min keeps
    // the unsigned subtraction from wrapping round on a longer label.
    line.append(20 - std::min<size_t>(20, line.size()), ' ');
    line += civilDateText(t) + "  " + civilClockText(t) + "  " + eventTypeInfo(e.type).name;
    // A slack is named without its speed; a maximum shows its signed value.
    if (e.knots && !isSlackType(e.type))
        line += "  " + speedText(*e.knots, units, shownSpeedDecimals(units)) + " " +
                speedUnitName(units);
    if (const std::optional<double> d = flowDirection(r.station, e))
        line += " toward " + directionText(d) + "°";
    return line + "\n";
}

std::string textReading(const CurrentNowReading& r, const CurrentNowRequest& q) {
    std::string out = currentHeadText(r.station, r.distanceKm, q.stations.near, r.clock, q.units);
    const CivilTime now = r.clock.civil(r.at);
    out += "\nNow: " + civilDateText(now) + " " + civilClockText(now) + " " + zoneLabel(now) + "\n";
    if (r.knots) {
        // The present speed is wrapped as an event so that flowDirection can judge it as it does a
        // predicted one.
        CurrentEvent speed{EventType::SPEED, r.at, r.knots};
        const std::optional<double> direction = flowDirection(r.station, speed);
        // The sign is dropped because the state's name follows the number: -1.5 knots prints as
        // 1.5.
        out += "Current: " + speedText(std::fabs(*r.knots), q.units, shownSpeedDecimals(q.units)) +
               " " + speedUnitName(q.units) + " " + flowStateName(r.state) +
               (direction ? " toward " + directionText(direction) + "° true" : std::string()) +
               " (" + speedSourceDescription(r.source) + ")\n";
    } else {
        // The state is still told when the speed is not, as it is kept separately in the reading.
        out += std::string("Current: ") + flowStateName(r.state) +
               ", speed not known at this moment\n";
    }
    // The waiting times come first as a short answer; the dated lines further down give the same
    // events in full.
    if (r.nextSlack)
        out += std::string("Next slack: ") + eventTypeInfo(r.nextSlack->type).name + " in " +
               spanText(r.nextSlack->instant - r.at) + "\n";
    if (r.nextMaximum)
        out += std::string("Next maximum: ") + eventTypeInfo(r.nextMaximum->type).name + " in " +
               spanText(r.nextMaximum->instant - r.at) + "\n";
    out += "\n";
    if (r.previousSlack) out += textEventLine("Previous slack", r, *r.previousSlack, q.units);
    if (r.nextSlack) out += textEventLine("Next slack", r, *r.nextSlack, q.units);
    if (r.nextMaximum) out += textEventLine("Next maximum", r, *r.nextMaximum, q.units);
    for (const PredictionEvent& e : r.nextSky)
        out += textEventLine(std::string("Next ") + eventTypeInfo(e.type).name, r,
                             CurrentEvent{e.type, e.instant, std::nullopt}, q.units);
    return out;
}

Json eventJson(const CurrentNowReading& r, const std::optional<CurrentEvent>& e, SpeedUnit units) {
    // A missing event becomes null, which lets the caller set its key without a check.
    if (!e) return nullptr;
    Json o = {{"type", eventTypeInfo(e->type).name},
              {"time", timeText(r, *e)},
              {"minutes", (e->instant - r.at).count()}};
    // Only maxima and other moving-water events get speed and direction; slacks and sky events
    // lack the keys.
    if (isCurrentType(e->type) && !isSlackType(e->type)) {
        o["speed"] = e->knots ? jsonNumber(speedText(*e->knots, units, dataSpeedDecimals(units)))
                              : Json(nullptr);
        const std::optional<double> d = flowDirection(r.station, *e);
        o["direction"] = d ? jsonNumber(fixedText(*d, 1)) : Json(nullptr);
    }
    return o;
}

Json jsonReading(const CurrentNowReading& r, const CurrentNowRequest& q) {
    Json o = currentHeadJson(r.station, r.distanceKm, q.stations.near, r.clock, q.units);
    o["time"] = isoTimeText(r.clock.civil(r.at));
    if (r.knots) {
        const std::optional<double> d =
            flowDirection(r.station, CurrentEvent{EventType::SPEED, r.at, r.knots});
        o["speed"] = {
            {"value", jsonNumber(speedText(*r.knots, q.units, dataSpeedDecimals(q.units)))},
            {"direction", d ? jsonNumber(fixedText(*d, 1)) : Json(nullptr)},
            {"state", flowStateName(r.state)},
            {"source", speedSourceName(r.source)}};
    } else {
        // The shape changes here: with no speed, "speed" is null and the state moves up to the
        // station's object, where a reader of the json must look for it.
        o["speed"] = nullptr;
        o["state"] = flowStateName(r.state);
        o["speed_unknown"] = "the speed is not known at this moment";
    }
    o["previous_slack"] = eventJson(r, r.previousSlack, q.units);
    o["next_slack"] = eventJson(r, r.nextSlack, q.units);
    o["next_maximum"] = eventJson(r, r.nextMaximum, q.units);
    // The key depends on the request, not on the result: if sun or moon was asked for and nothing
    // is coming, the array is there but empty.
    if (q.sun || q.moon) {
        Json sky = Json::array();
        for (const PredictionEvent& e : r.nextSky)
            sky.push_back({{"time", isoTimeText(r.clock.civil(e.instant))},
                           {"type", eventTypeInfo(e.type).name}});
        o["next_sky"] = std::move(sky);
    }
    return o;
}

void csvEvent(std::string& out, const CurrentNowReading& r, const std::optional<CurrentEvent>& e) {
    // Both commas are written even without an event, so it fills exactly two columns, type and
    // time, either way. Each comma leads its field, so the row before must not end in one.
    out += ',';
    if (e) out += eventTypeInfo(e->type).name;
    out += ',';
    if (e) out += timeText(r, *e);
}

}  // namespace

std::string writeCurrentNowText(const std::vector<CurrentNowReading>& readings,
                                const CurrentNowRequest& request) {
    std::string out;
    for (const CurrentNowReading& r : readings) {
        // A blank line separates stations, with none before the first.
        if (!out.empty()) out += "\n";
        out += textReading(r, request);
    }
    return out;
}

std::string writeCurrentNowJson(const std::vector<CurrentNowReading>& readings,
                                const CurrentNowRequest& request) {
    Json stations = Json::array();
    for (const CurrentNowReading& r : readings) stations.push_back(jsonReading(r, request));
    return stationsDocument(std::move(stations));
}

std::string writeCurrentNowCsv(const std::vector<CurrentNowReading>& readings,
                               const CurrentNowRequest& q) {
    // The heading is defined elsewhere, so a change to the order of fields below must be made
    // there too.
    std::string out = std::string(CURRENT_NOW_CSV_HEADING) + "\n";
    const int decimals = dataSpeedDecimals(q.units);
    for (const CurrentNowReading& r : readings) {
        const CurrentStation& s = r.station;
        out += csvField(s.id) + "," + csvField(s.name) + "," + degreesText(s.position.latitude) +
               "," + degreesText(s.position.longitude) + "," + isoTimeText(r.clock.civil(r.at)) +
               ",";
        // The sign stays here, unlike in the text, so flood and ebb can be told from the number
        // alone.
        if (r.knots) out += speedText(*r.knots, q.units, decimals);
        out += ",";
        // Direction depends on a known speed; without one both fields are empty while the state is
        // still written.
        if (r.knots)
            if (const std::optional<double> d =
                    flowDirection(s, CurrentEvent{EventType::SPEED, r.at, r.knots}))
                out += fixedText(*d, 1);
        out += std::string(",") + flowStateName(r.state) + "," + speedUnitName(q.units);
        // The order is previous slack, next slack, next maximum, and the maximum's speed closes
        // the row.
        csvEvent(out, r, r.previousSlack);
        csvEvent(out, r, r.nextSlack);
        csvEvent(out, r, r.nextMaximum);
        out += ",";
        // The comma above is written regardless, so a maximum that is missing or has no speed
        // leaves an empty last field.
        if (r.nextMaximum && r.nextMaximum->knots)
            out += speedText(*r.nextMaximum->knots, q.units, decimals);
        out += "\n";
    }
    return out;
}

std::vector<std::string> runCurrentNowReport(const CurrentContext& context,
                                             const CurrentNowRequest& request, OutputFormat format,
                                             OutputSink& sink) {
    const std::vector<ChosenCurrent> chosen = chooseCurrents(context, request.stations);
    std::vector<CurrentNowReading> readings;
    // The readings are gathered before anything is written, so a failure at a later station leaves
    // no partial report in the sink.
    for (const ChosenCurrent& c : chosen)
        readings.push_back(readCurrentNow(context.tables, context.data, context.zones, request, c));
    const std::string out = format == OutputFormat::CSV    ? writeCurrentNowCsv(readings, request)
                            : format == OutputFormat::JSON ? writeCurrentNowJson(readings, request)
                                                           : writeCurrentNowText(readings, request);
    // The sink reports trouble as text; an empty string means the write succeeded.
    if (std::string error = sink.write(out); !error.empty())
        failRequest(FailureKind::OUTPUT_FAILED, error);
    // Notices go back to the caller and not into the output, which keeps CSV and json fit for
    // programs to read.
    return farCurrentNotices(request.stations, chosen);
}

}  // namespace tw
