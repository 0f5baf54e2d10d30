/*
 * Turns readings of the tide at one moment into text, json or csv, and runs the whole request.
 * runNowReport chooses the stations, reads each one, hands the readings to one writer and passes
 * the finished output to the sink in a single write. Each reading carries its own clock, units and
 * datum, and the helpers take times and units from there. Levels and rates are held in feet and
 * converted only as they are written. What is not known stays visible as such: words or dashes in
 * the text, null in the json, an empty field in the csv.
 */
#include "reports/now_report.h"

#include <cmath>

#include "common/csv_records.h"
#include "common/number_text.h"
#include "reports/other_matches.h"
#include "reports/report_run.h"
#include "reports/report_writers.h"
#include "reports/station_head.h"

namespace tw {

namespace {

using std::chrono::minutes;

double unitFactor(PredictUnits units) {
    return units == PredictUnits::METRES ? 0.3048 : 1.0;
}

// A level or a rate in the output's unit, to hundredths.
std::string levelText(double feet, PredictUnits units) {
    return fixedText(feet * unitFactor(units), 2);
}

// "2 h 13 min", "45 min"
std::string spanText(minutes span) {
    // 133 minutes gives "2 h 13 min"; a full two hours still shows its minutes, "2 h 0 min".
    const long total = span.count();
    if (total < 60) return std::to_string(total) + " min";
    return std::to_string(total / 60) + " h " + std::to_string(total % 60) + " min";
}

// The earlier of the next high and the next low, or the one that is known; null when neither is.
// The pointer leads into r, so it must not outlive the reading. At equal instants the low is
// taken.
const PredictionEvent* nextTurn(const NowReading& r) {
    if (r.nextHigh && r.nextLow)
        return r.nextHigh->instant < r.nextLow->instant ? &*r.nextHigh : &*r.nextLow;
    if (r.nextHigh) return &*r.nextHigh;
    if (r.nextLow) return &*r.nextLow;
    return nullptr;
}

// Empty for an unknown time, which gives the csv its empty field; eventJson tests timeKnown itself
// because it wants null there.
std::string eventTimeText(const NowReading& r, const PredictionEvent& e) {
    if (!e.timeKnown) return "";
    return isoTimeText(r.clock.civil(e.instant));
}

std::string textEventLine(const char* label, const NowReading& r, const PredictionEvent& e,
                          PredictUnits units) {
    const CivilTime t = r.clock.civil(e.instant);
    std::string line = label;
    // The label fills a column of 20: "Next low" gets 12 spaces. Without the min, a longer label
    // would wrap the unsigned subtraction round to a huge count.
    line.append(20 - std::min<size_t>(20, line.size()), ' ');
    line += civilDateText(t) + "  " + (e.timeKnown ? civilClockText(t) : std::string("--:--"));
    std::string height;
    // Dashes stand for an unknown height only where the type has heights at all; for other types
    // the line ends after the time.
    if (!appendShownHeight(height, e, units) && eventTypeInfo(e.type).hasHeight) height = "---.-";
    if (!height.empty())
        line += std::string(height.size() < 7 ? 7 - height.size() : 0, ' ') + height;
    return line + "\n";
}

// The station's head, the name match, the present level and the next turn, then the events around
// the moment. Events that were not found get no line.
std::string textReading(const NowReading& r, const NowRequest& q) {
    std::string out =
        stationHeadText(r.station, r.distanceKm, q.stations.near, r.clock, r.units, r.datum);
    out += nameMatchHead(r.match, r.others);
    const CivilTime now = r.clock.civil(r.at);
    out += "\nNow: " + civilDateText(now) + " " + civilClockText(now) + " " + zoneLabel(now) + "\n";
    const char* direction = r.rising ? "rising" : "falling";
    if (r.level) {
        // The rate loses its sign here because the word before it already says which way the level
        // goes; json and csv keep the sign.
        out += "Level: " + levelText(r.level->feet, r.units) + " " + unitName(r.units) +
               (r.datum.name.empty() ? std::string() : " above " + r.datum.name) + ", " +
               direction + " " + levelText(std::fabs(r.level->feetPerHour), r.units) + " " +
               unitName(r.units) + " an hour (" + levelSourceDescription(r.level->source) + ")\n";
    } else {
        out += "Level: not known: " + r.levelUnknown + "\n";
    }
    if (const PredictionEvent* turn = nextTurn(r))
        out += std::string("Next turn: ") + eventTypeInfo(turn->type).name + " in " +
               spanText(turn->instant - r.at) + "\n";
    out += "\n";
    if (r.previousHigh) out += textEventLine("Previous high", r, *r.previousHigh, r.units);
    if (r.previousLow) out += textEventLine("Previous low", r, *r.previousLow, r.units);
    if (r.nextHigh) out += textEventLine("Next high", r, *r.nextHigh, r.units);
    if (r.nextLow) out += textEventLine("Next low", r, *r.nextLow, r.units);
    // The label is a temporary string, which lives until the call returns, so its c_str() holds
    // for as long as textEventLine needs it.
    for (const PredictionEvent& e : r.nextSky)
        out += textEventLine((std::string("Next ") + eventTypeInfo(e.type).name).c_str(), r, e,
                             r.units);
    return out;
}

// An unknown time or height is null, while a type without heights has no "height" key, so a
// program can tell "not known" from "does not apply".
Json eventJson(const NowReading& r, const PredictionEvent& e, PredictUnits units) {
    const std::optional<std::string> height = dataHeightText(e, units);
    Json o = {{"time", e.timeKnown ? Json(eventTimeText(r, e)) : Json(nullptr)},
              {"type", eventTypeInfo(e.type).name}};
    if (eventTypeInfo(e.type).hasHeight) o["height"] = height ? jsonNumber(*height) : Json(nullptr);
    return o;
}

Json optionalEventJson(const NowReading& r, const std::optional<PredictionEvent>& e,
                       PredictUnits units) {
    return e ? eventJson(r, *e, units) : Json(nullptr);
}

// Shares nextTurn with the text, so both name the same turn. Numbers pass through levelText first
// and so carry the same hundredths as the csv.
Json jsonReading(const NowReading& r, const NowRequest& q) {
    Json o = stationHeadJson(r.station, r.distanceKm, q.stations.near, r.clock, r.units, r.datum);
    o["time"] = isoTimeText(r.clock.civil(r.at));
    if (r.level) {
        o["level"] = {{"height", jsonNumber(levelText(r.level->feet, r.units))},
                      {"direction", r.rising ? "rising" : "falling"},
                      {"rate_per_hour", jsonNumber(levelText(r.level->feetPerHour, r.units))},
                      {"source", levelSourceName(r.level->source)}};
    } else {
        // "level" is there either way; the reason comes as a key of its own only when the level is
        // null.
        o["level"] = nullptr;
        o["level_unknown"] = r.levelUnknown;
    }
    const PredictionEvent* turn = nextTurn(r);
    o["next_turn"] = turn ? Json{{"type", eventTypeInfo(turn->type).name},
                                 {"time", eventTimeText(r, *turn)},
                                 {"minutes", (turn->instant - r.at).count()}}
                          : Json(nullptr);
    o["previous"] = {{"high", optionalEventJson(r, r.previousHigh, r.units)},
                     {"low", optionalEventJson(r, r.previousLow, r.units)}};
    o["next"] = {{"high", optionalEventJson(r, r.nextHigh, r.units)},
                 {"low", optionalEventJson(r, r.nextLow, r.units)}};
    // The key depends on what was asked, not on what was found: an empty array means that the sun
    // or moon was asked for and no event came.
    if (q.sun || q.moon) {
        Json sky = Json::array();
        for (const PredictionEvent& e : r.nextSky) sky.push_back(eventJson(r, e, r.units));
        o["next_sky"] = std::move(sky);
    }
    return o;
}

// Two fields, time and height, each with its comma in front, so the caller adds none. Both commas
// are written even without an event, or the fields after it would move to the left.
void csvEvent(std::string& out, const NowReading& r, const std::optional<PredictionEvent>& e,
              PredictUnits units) {
    out += ',';
    if (e) out += eventTimeText(r, *e);
    out += ',';
    if (e) appendDataHeight(out, *e, units);
}

}  // namespace

std::string writeNowText(const std::vector<NowReading>& readings, const NowRequest& request) {
    std::string out;
    for (const NowReading& r : readings) {
        // Between stations only: nothing precedes the first.
        if (!out.empty()) out += "\n";
        out += textReading(r, request);
    }
    return out;
}

std::string writeNowJson(const std::vector<NowReading>& readings, const NowRequest& request) {
    Json stations = Json::array();
    for (const NowReading& r : readings) stations.push_back(jsonReading(r, request));
    return stationsDocument(std::move(stations));
}

// One line a station. The request is not needed, so the parameter has no name; it keeps the
// signature like that of the other two writers.
std::string writeNowCsv(const std::vector<NowReading>& readings, const NowRequest&) {
    std::string out = std::string(NOW_CSV_HEADING) + "\n";
    for (const NowReading& r : readings) {
        const CatalogueStation& s = r.station;
        out += csvField(s.id) + "," + s.subregionCode + "," + std::to_string(s.slot) + "," +
               csvField(s.name) + "," + degreesText(s.position.latitude) + "," +
               degreesText(s.position.longitude) + "," + csvField(s.zoneName) + "," +
               isoTimeText(r.clock.civil(r.at)) + ",";
        // Level and rate stay empty when the level is not known, but their commas are still
        // written.
        if (r.level) out += levelText(r.level->feet, r.units);
        out += std::string(",") + unitName(r.units) + "," + csvField(r.datum.name) + ",";
        out += r.rising ? "rising" : "falling";
        out += ',';
        if (r.level) out += levelText(r.level->feetPerHour, r.units);
        csvEvent(out, r, r.previousHigh, r.units);
        csvEvent(out, r, r.previousLow, r.units);
        csvEvent(out, r, r.nextHigh, r.units);
        csvEvent(out, r, r.nextLow, r.units);
        out += "," + csvField(s.place.countryCode) + "\n";
    }
    return out;
}

// Everything is read and formatted before the sink is touched, so a station that fails leaves no
// half-written output behind.
std::vector<std::string> runNowReport(const ForecastContext& context, const NowRequest& request,
                                      OutputFormat format, OutputSink& sink) {
    const std::vector<ChosenStation> chosen = chooseStations(context, request.stations);
    // Built only when the context brings no index. It has to live in this scope, since datums may
    // point into it until the last reading is made.
    const std::optional<DatumIndex> own =
        context.datums ? std::nullopt : datumIndexFor(request.datum, context.data);
    // No datum asked for means no index, even if the context has one; otherwise the context's
    // comes first, then the one built here, then null.
    const DatumIndex* datums = request.datum.empty() ? nullptr
                               : context.datums      ? context.datums
                               : own                 ? &*own
                                                     : nullptr;
    std::vector<NowReading> readings;
    for (const ChosenStation& c : chosen)
        readings.push_back(
            readNow(context.tables, context.data, context.zones, request, c, datums));
    // Formats other than csv and json fall to the text.
    const std::string out = format == OutputFormat::CSV    ? writeNowCsv(readings, request)
                            : format == OutputFormat::JSON ? writeNowJson(readings, request)
                                                           : writeNowText(readings, request);
    if (std::string error = sink.write(out); !error.empty())
        failRequest(FailureKind::OUTPUT_FAILED, error);
    // Returned to the caller instead of written to the sink, which keeps them out of the csv or
    // json.
    std::vector<std::string> notices = farStationNotices(request.stations, chosen);
    for (std::string& notice : otherMatchesNotice(request.stations, chosen))
        notices.push_back(std::move(notice));
    return notices;
}

}  // namespace tw
