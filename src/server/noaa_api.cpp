/*
 * Answers queries shaped for NOAA's data API with this program's own forecasts of water levels and
 * currents. The query passes through a table of parameters into a plain record, which is checked
 * as a whole and turned into a request for one station. That request then takes one of two ways,
 * levels or currents: each chooses a station, makes a run and writes the events as JSON, CSV or
 * XML. Bad parameters and request failures come back as an error text in the format asked for, so
 * the format is settled before anything else can fail.
 */
#include "server/noaa_api.h"

#include <array>
#include <functional>

#include "common/ascii_case.h"
#include "common/number_text.h"
#include "forecast/current_forecast.h"
#include "reports/json_station.h"
#include "server/http_answers.h"
#include "server/query_parameters.h"

namespace tw {

namespace {

constexpr double METRES_PER_FOOT = 0.3048;

// What NOAA's query says, before it is made a request.
struct NoaaQuery {
    std::string product;
    std::string station;
    std::optional<TimeChoice> begin, end;
    // Set by end_date alone. period() needs it because an end with a clock time names the last
    // minute included, while an end without one names a day.
    bool endHasTime = false;
    std::optional<std::string> date;
    std::optional<int> range;
    std::string datum;
    TimeScale time = TimeScale::UTC;
    UnitsChoice units = UnitsChoice::METRES;
    std::optional<int> intervalMinutes = 6;  // empty: hilo or max_slack, as intervalWord says
    std::string intervalWord = "6";
    std::string bin;
    NoaaFormat format = NoaaFormat::JSON;
};

std::string quotedText(std::string_view text) {
    return "'" + safeText(text) + "'";
}

// yyyyMMdd, yyyyMMdd HH:mm, MM/dd/yyyy, MM/dd/yyyy HH:mm: a clock time of the request's time
// zone, or a day.
std::string takeNoaaDate(std::optional<TimeChoice>& into, bool* hasTime, const std::string& v) {
    const std::string bad = quotedText(v) +
                            " is not a date yyyyMMdd, yyyyMMdd HH:mm, MM/dd/yyyy or "
                            "MM/dd/yyyy HH:mm";
    std::string iso;
    std::string_view rest = v;
    // Without a slash the first eight characters are cut as year, month and day: "20240131 06:30"
    // gives "2024-01-31" and leaves " 06:30" in rest. Whether they are digits is not known yet;
    // the loop over iso settles that.
    if (v.size() >= 8 && v.find('/') == std::string::npos) {
        iso = v.substr(0, 4) + "-" + v.substr(4, 2) + "-" + v.substr(6, 2);
        // rest views v itself and not the temporary that substr would return, so it stays valid to
        // the end of the function.
        rest = std::string_view(v).substr(8);
    } else if (v.size() >= 10 && v[2] == '/' && v[5] == '/') {
        iso = v.substr(6, 4) + "-" + v.substr(0, 2) + "-" + v.substr(3, 2);
        rest = std::string_view(v).substr(10);
    } else {
        return bad;
    }
    // What follows the date must be one space and five characters, so "20240131 06:30" becomes
    // "2024-01-31T06:30". A lone trailing space or a time with seconds is refused.
    if (!rest.empty()) {
        if (rest.size() != 6 || rest[0] != ' ') return bad;
        iso += "T" + std::string(rest.substr(1));
    }
    // iso was cut by position, so letters or signs may still be in it. They are refused here,
    // before checkTime, which keeps the accepted forms to the four that the message lists.
    for (char c : iso)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == 'T' || c == ':'))
            return bad;
    const Checked<TimeChoice> checked = checkTime(iso);
    // An error about a date that does not exist or about the year limit says more than the list of
    // forms, so it is passed on. This matches words inside checkTime's messages: if "real date" or
    // "1901" changes there, the general message appears instead.
    if (!checked.value)
        return checked.error.find("real date") != std::string::npos ||
                       checked.error.find("1901") != std::string::npos
                   ? checked.error
                   : bad;
    into = checked.value;
    // begin_date passes null here, since a start is used just as it was given.
    if (hasTime) *hasTime = !rest.empty();
    return {};
}

template <typename T>
std::string takeWord(const std::string& v, std::initializer_list<std::pair<const char*, T>> words,
                     T& into, const char* list) {
    // The comparison is exact, case included. A caller that wants to accept capitals lowers the
    // value first, as interval does; time_zone, units and format do not. On a miss, into keeps its
    // former value.
    for (const auto& [word, value] : words)
        if (v == word) {
            into = value;
            return {};
        }
    return std::string("must be ") + list + ", not " + quotedText(v);
}

// Each row is a lambda without captures, so that it converts to the plain function pointer of
// ParameterRow. The array's size is part of its type: a new row needs the 13 raised as well. A
// name without a row here is dropped by noaaRequest without an error.
const std::array<ParameterRow<NoaaQuery>, 13> NOAA_PARAMETERS = {{
    {"product",
     [](NoaaQuery& q, const std::string& v) {
         q.product = v;
         return std::string();
     }},
    {"station",
     [](NoaaQuery& q, const std::string& v) {
         q.station = v;
         return std::string();
     }},
    {"begin_date",
     [](NoaaQuery& q, const std::string& v) { return takeNoaaDate(q.begin, nullptr, v); }},
    {"end_date",
     [](NoaaQuery& q, const std::string& v) { return takeNoaaDate(q.end, &q.endHasTime, v); }},
    {"date",
     [](NoaaQuery& q, const std::string& v) {
         if (v != "today")
             return "must be today here (latest and recent are for observed data), not " +
                    quotedText(v);
         q.date = v;
         return std::string();
     }},
    {"range",
     [](NoaaQuery& q, const std::string& v) {
         const Checked<int> hours = checkHours(v);
         if (!hours.value) return hours.error;
         q.range = hours.value;
         return std::string();
     }},
    {"datum",
     [](NoaaQuery& q, const std::string& v) {
         q.datum = upperAscii(v);
         return std::string();
     }},
    {"time_zone",
     [](NoaaQuery& q, const std::string& v) {
         return takeWord<TimeScale>(
             v,
             {{"gmt", TimeScale::UTC}, {"lst", TimeScale::STANDARD}, {"lst_ldt", TimeScale::LOCAL}},
             q.time, "gmt, lst or lst_ldt");
     }},
    {"units",
     [](NoaaQuery& q, const std::string& v) {
         return takeWord<UnitsChoice>(
             v, {{"english", UnitsChoice::FEET}, {"metric", UnitsChoice::METRES}}, q.units,
             "english or metric");
     }},
    {"interval",
     [](NoaaQuery& q, const std::string& v) {
         // The word is kept beside the minutes because hilo and max_slack both leave the minutes
         // empty. noaaRequest tells them apart by this word, to refuse the one that belongs to the
         // other product.
         q.intervalWord = lowerAscii(v);
         return takeWord<std::optional<int>>(q.intervalWord,
                                             {{"hilo", std::nullopt},
                                              {"max_slack", std::nullopt},
                                              {"h", 60},
                                              {"1", 1},
                                              {"6", 6},
                                              {"15", 15},
                                              {"30", 30},
                                              {"60", 60}},
                                             q.intervalMinutes,
                                             "hilo, max_slack, h, 1, 6, 15, 30 or 60");
     }},
    {"format",
     [](NoaaQuery& q, const std::string& v) {
         return takeWord<NoaaFormat>(
             v, {{"json", NoaaFormat::JSON}, {"csv", NoaaFormat::CSV}, {"xml", NoaaFormat::XML}},
             q.format, "json, csv or xml");
     }},
    // Names the calling program to NOAA; nothing to do with it here.
    {"application", [](NoaaQuery&, const std::string&) { return std::string(); }},
    {"bin",
     [](NoaaQuery& q, const std::string& v) {
         if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos)
             return "must be a bin's number, not " + quotedText(v);
         q.bin = v;
         return std::string();
     }},
}};

// A clock time moved by whole minutes, on the clock's own face.
TimeChoice shifted(TimeChoice t, std::chrono::minutes by) {
    // Anything but a clock time counts from midnight of its date. The sum is made in local_time,
    // where no zone rules apply, so a day here is 24 hours even when the clocks change.
    const date::local_time<std::chrono::minutes> at =
        date::local_days{t.date} +
        (t.kind == TimeChoice::Kind::CLOCK_TIME ? t.minuteOfDay : std::chrono::minutes{0}) + by;
    // floor rounds towards the earlier day for negative shifts too, which keeps minuteOfDay
    // between 0 and 1439. For example, 1 March 2024 06:00 less 12 hours gives 29 February 18:00,
    // and 31 January 23:59 plus a minute gives 1 February 00:00.
    const date::local_days day = date::floor<date::days>(at);
    t.kind = TimeChoice::Kind::CLOCK_TIME;
    t.date = date::year_month_day{day};
    t.minuteOfDay = at - day;
    return t;
}

// Turns the date parameters into the forecast's start with either an end or a number of hours, and
// returns an error line for a combination that fits no case. The order matters: date=today is
// settled first and the begin and end pair next, so the later cases can take it that one of the
// two is absent.
std::string period(const NoaaQuery& q, ForecastRequest& f, Instant now) {
    if (q.date) {
        if (q.begin || q.end || q.range)
            return "date=today goes alone, without begin_date, end_date or range";
        f.start = TimeChoice{TimeChoice::Kind::TODAY, {}, {}, {}};
        f.days = 1;
        return {};
    }
    if (q.begin && q.end) {
        if (q.range)
            return "give begin_date and end_date, or one of them with range, not all three";
        f.start = *q.begin;
        // NOAA's end is the last minute included.
        f.end = q.endHasTime ? shifted(*q.end, std::chrono::minutes{1}) : *q.end;
        return {};
    }
    if (q.begin && q.range) {
        f.start = *q.begin;
        f.hours = q.range;
        return {};
    }
    if (q.end && q.range) {
        // after is the first minute beyond the period, and the start is counted back from it.
        // end_date=20240131 with range=24 gives after as 1 February 00:00 and a start of 31
        // January 00:00. With an end of 12:00 and range=6, after is 12:01 and the start 06:01.
        const TimeChoice after = q.endHasTime ? shifted(*q.end, std::chrono::minutes{1})
                                              : shifted(*q.end, date::days{1});
        f.start = shifted(after, -std::chrono::hours{*q.range});
        f.hours = q.range;
        return {};
    }
    if (q.range && !q.begin && !q.end) {
        // The hours up to now.
        const Instant from = now - std::chrono::hours{*q.range};
        // An Instant is split at its UTC midnight, so this start is a UTC clock time whatever
        // time_zone was asked for. With now at 05:30 UTC and range=12, it is 17:30 of the day
        // before.
        const date::sys_days day = date::floor<date::days>(from);
        f.start = TimeChoice{TimeChoice::Kind::CLOCK_TIME, date::year_month_day{day}, from - day,
                             std::chrono::minutes{0}};
        f.hours = q.range;
        return {};
    }
    return "give begin_date and end_date, begin_date or end_date with range, range alone, or "
           "date=today";
}

// Event heights are in feet, so only metres need a conversion: 5 feet is written as 1.524 in
// metres and 5.000 in feet.
void appendHeight(std::string& out, double feet, PredictUnits units) {
    appendFixedText(out, units == PredictUnits::METRES ? feet * METRES_PER_FOOT : feet, 3);
}

std::string noaaTime(const StationPrediction& p, Instant t) {
    const CivilTime c = p.clock.civil(t);
    return civilDateText(c) + " " + civilClockText(c);
}

// NOAA's datum names where this program's differ; STND, the station's own zero, has no
// counterpart in the datum index.
constexpr std::array<std::pair<const char*, const char*>, 1> NOAA_DATUM_NAMES = {{
    {"NAVD", "NAVD88"},
}};

}  // namespace

std::string takeNoaaDatum(NoaaRequest& r, const CatalogueStation& s) {
    // The forecast's datum is left unset in this case, and the heights stay on the station's own
    // datum.
    if (r.datum.empty() || r.datum == s.datum) return {};
    // STND is caught before checkDatum so that the answer can tell the user which datum this
    // station's heights do have.
    if (r.datum == "STND")
        return "datum STND (the station datum) is not offered; the heights of " + s.id +
               " are above " + (s.datum.empty() ? std::string("its chart datum") : s.datum) +
               " or another datum of the datum index";
    std::string name = r.datum;
    for (const auto& [noaa, own] : NOAA_DATUM_NAMES)
        if (name == noaa) name = own;
    const Checked<std::string> checked = checkDatum(name);
    if (!checked.value) return checked.error;
    r.forecast.datum = *checked.value;
    return {};
}

// Builds the request in steps that each may stop with out.error set. out.request is filled only at
// the very end, so its presence is what tells a caller that the query was good.
NoaaParsed noaaRequest(const std::vector<QueryParameter>& query, Instant now) {
    NoaaQuery q;
    NoaaParsed out;
    // The format first, so that an error comes in the shape asked for.
    for (const QueryParameter& p : query)
        if (p.name == "format" && (p.value == "csv" || p.value == "xml" || p.value == "json"))
            out.format = p.value == "csv"   ? NoaaFormat::CSV
                         : p.value == "xml" ? NoaaFormat::XML
                                            : NoaaFormat::JSON;
    // NOAA's service passes over parameters it does not know; so does this one.
    std::vector<QueryParameter> known;
    // Repeated parameters are copied as often as they occur, so applyParameters still refuses a
    // name given twice. Its complaint about unknown names cannot arise here, because those have
    // been filtered out.
    for (const QueryParameter& p : query)
        for (const auto& row : NOAA_PARAMETERS)
            if (p.name == row.name) known.push_back(p);
    if (std::string error = applyParameters(NOAA_PARAMETERS, known, q); !error.empty()) {
        out.error = error;
        return out;
    }
    if (q.product.empty()) {
        out.error = "give product=predictions";
        return out;
    }
    const bool currents = q.product == "currents_predictions";
    if (q.product != "predictions" && !currents) {
        out.error = "product " + quotedText(q.product) +
                    " is not offered here; product=predictions and "
                    "product=currents_predictions are";
        return out;
    }
    // Each product has its own word for a list of events instead of a series. The default word is
    // "6", so a query without interval passes for both products.
    if (currents ? q.intervalWord == "hilo" : q.intervalWord == "max_slack") {
        out.error = "interval=" + q.intervalWord + " is for " +
                    (currents ? "predictions; currents_predictions take max_slack"
                              : "currents_predictions; predictions take hilo");
        return out;
    }
    if (q.station.find_first_not_of(" \t") == std::string::npos) {
        out.error =
            "give station=ID: a NOAA station number such as 9414290, or any id of "
            "tidewatch stations";
        return out;
    }
    NoaaRequest r;
    r.currents = currents;
    r.bin = q.bin;
    r.format = q.format;
    r.datum = q.datum;
    // Empty minutes mean a list of events. The same empty value goes into levelsStepMinutes below,
    // so the flag and the step agree.
    r.hilo = !q.intervalMinutes;
    ForecastRequest& f = r.forecast;
    f.stations.stationId = q.station;
    f.time = q.time;
    f.units = q.units;
    f.levelsStepMinutes = q.intervalMinutes;
    f.jobs = 1;
    if (std::string error = period(q, f, now); !error.empty()) {
        out.error = error;
        return out;
    }
    out.request = std::move(r);
    return out;
}

std::string noaaError(NoaaFormat format, const std::string& message) {
    if (format == NoaaFormat::CSV) return "Error: " + message + "\n";
    if (format == NoaaFormat::XML) {
        std::string escaped;
        // The message may quote text from the query, so the characters that have a meaning in XML
        // are escaped before it goes between the tags.
        for (char c : message) {
            if (c == '<')
                escaped += "&lt;";
            else if (c == '>')
                escaped += "&gt;";
            else if (c == '&')
                escaped += "&amp;";
            else if (c == '"')
                escaped += "&quot;";
            else
                escaped += c;
        }
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<data>\n<error>" + escaped +
               "</error>\n</data>\n";
    }
    Json error = {{"error", {{"message", message}}}};
    // A message can carry bytes that are not valid UTF-8. With the replace handler dump writes a
    // substitute character for them, where its default handler would throw.
    return error.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

const char* noaaContentType(NoaaFormat format) {
    switch (format) {
        case NoaaFormat::CSV:
            return "text/csv; charset=utf-8";
        case NoaaFormat::XML:
            return "text/xml; charset=utf-8";
        // JSON leaves the switch and shares the final return, so the function also has a result
        // for a value outside the enum.
        case NoaaFormat::JSON:
            break;
    }
    return "application/json";
}

std::string writeNoaaPredictions(const StationPrediction& p, const NoaaRequest& r) {
    std::string out;
    if (r.format == NoaaFormat::JSON) out = "{ \"predictions\" : [\n";
    if (r.format == NoaaFormat::CSV)
        out = r.hilo ? "Date Time, Prediction, Type\n" : "Date Time, Prediction\n";
    if (r.format == NoaaFormat::XML) out = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<data>\n";
    // Tells whether a row has been written yet, not whether an event has been seen. Skipped events
    // leave it true, so the JSON list never begins with a comma.
    bool first = true;
    for (const PredictionEvent& e : p.events) {
        const bool wanted = r.hilo ? (e.type == EventType::HIGH || e.type == EventType::LOW)
                                   : e.type == EventType::LEVEL;
        // A time or height the station's data leave unknown has no place in NOAA's shape.
        if (!wanted || !e.timeKnown || !e.feet) continue;
        const std::string t = noaaTime(p, e.instant);
        // For a level this is "L" as well, but the letter is written only when r.hilo is set, and
        // then only highs and lows get this far.
        const char* type = e.type == EventType::HIGH ? "H" : "L";
        if (r.format == NoaaFormat::JSON) {
            out += first ? "" : ",\n";
            // The height goes between quotes, as a string: "v":"1.524". The speeds in
            // writeNoaaCurrents are bare numbers instead.
            out += "{\"t\":\"" + t + "\", \"v\":\"";
            appendHeight(out, *e.feet, p.units);
            out += "\"";
            if (r.hilo) out += std::string(", \"type\":\"") + type + "\"";
            out += "}";
        } else if (r.format == NoaaFormat::CSV) {
            out += t + ",";
            appendHeight(out, *e.feet, p.units);
            if (r.hilo) out += std::string(",") + type;
            out += "\n";
        } else {
            out += "<pr t=\"" + t + "\" v=\"";
            appendHeight(out, *e.feet, p.units);
            out += "\"";
            if (r.hilo) out += std::string(" type=\"") + type + "\"";
            out += "/>\n";
        }
        first = false;
    }
    if (r.format == NoaaFormat::JSON) out += "\n]}\n";
    if (r.format == NoaaFormat::XML) out += "</data>\n";
    return out;
}

namespace {

// NOAA's name of a current event of its tables; none for the minima between two maxima,
// which its max_slack lists leave out.
const char* noaaCurrentType(EventType type) {
    if (isSlackType(type)) return "slack";
    if (type == EventType::MAX_FLOOD) return "flood";
    if (type == EventType::MAX_EBB) return "ebb";
    return nullptr;
}

void appendDirection(std::string& out, std::optional<double> degrees) {
    // The word null is a JSON value when written without quotes, so the caller must not add them.
    // CSV and XML rows carry the same word.
    if (degrees)
        appendFixedText(out, *degrees, 0);
    else
        out += "null";
}

std::string noaaTime(const CurrentPrediction& p, Instant t) {
    const CivilTime c = p.clock.civil(t);
    return civilDateText(c) + " " + civilClockText(c);
}

}  // namespace

std::string writeNoaaCurrents(const CurrentPrediction& p, const NoaaRequest& r, SpeedUnit units) {
    const CurrentStation& s = p.station;
    std::string out;
    if (r.format == NoaaFormat::JSON) out = "{\"current_predictions\" : {\"cp\": [\n";
    if (r.format == NoaaFormat::CSV)
        out = r.hilo ? "Time, Velocity_Major, meanFloodDir, meanEbbDir, Bin, Type\n"
                     : "Time, Velocity_Major, meanFloodDir, meanEbbDir, Bin\n";
    if (r.format == NoaaFormat::XML)
        out = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<current_predictions>\n";
    const int decimals = dataSpeedDecimals(units);
    bool first = true;
    for (const CurrentEvent& e : p.events) {
        const char* type = noaaCurrentType(e.type);
        const bool wanted = r.hilo ? type != nullptr : e.type == EventType::SPEED;
        // A slack needs no speed, since it is written as zero. Any other event without knots is
        // dropped here, which is what allows the line that formats the speed to dereference
        // e.knots.
        if (!wanted || (!e.knots && !isSlackType(e.type))) continue;
        const std::string t = noaaTime(p, e.instant);
        std::string speed;
        appendFixedText(speed, isSlackType(e.type) ? 0.0 : speedInUnit(*e.knots, units), decimals);
        std::string flood, ebb;
        appendDirection(flood, s.floodDirection);
        appendDirection(ebb, s.ebbDirection);
        if (r.format == NoaaFormat::JSON) {
            out += first ? "" : ",\n";
            out += "{\"Time\":\"" + t + "\", \"Velocity_Major\":" + speed +
                   ", \"meanFloodDir\":" + flood + ", \"meanEbbDir\":" + ebb + ", \"Bin\":\"" +
                   s.bin + "\", \"Depth\":null";
            // type is null for events that have no NOAA name. With r.hilo set those were skipped
            // above, so it can be joined to a string here and in the two other formats.
            if (r.hilo) out += std::string(", \"Type\":\"") + type + "\"";
            out += "}";
        } else if (r.format == NoaaFormat::CSV) {
            out += t + ", " + speed + ", " + flood + ", " + ebb + ", " + s.bin;
            if (r.hilo) out += std::string(", ") + type;
            out += "\n";
        } else {
            out += "<cp Time=\"" + t + "\" Velocity_Major=\"" + speed + "\" meanFloodDir=\"" +
                   flood + "\" meanEbbDir=\"" + ebb + "\" Bin=\"" + s.bin + "\"";
            if (r.hilo) out += std::string(" Type=\"") + type + "\"";
            out += "/>\n";
        }
        first = false;
    }
    if (r.format == NoaaFormat::JSON) out += "\n]}}\n";
    if (r.format == NoaaFormat::XML) out += "</current_predictions>\n";
    return out;
}

namespace {

// NOAA's english is knots, its metric centimetres a second.
HttpAnswer noaaCurrentsAnswer(const RouteCall& call, const NoaaRequest& r,
                              const std::function<HttpAnswer(const std::string&)>& error) {
    const ForecastRequest& f = r.forecast;
    CurrentRequest c;
    // Only the RequestPeriod part of the forecast request is copied by this assignment. The units,
    // step, jobs and station are not taken over by it and are set one by one below.
    static_cast<RequestPeriod&>(c) = f;
    c.units = f.units == UnitsChoice::FEET ? SpeedUnit::KNOTS : SpeedUnit::CENTIMETRES_PER_SECOND;
    c.speedsStepMinutes = f.levelsStepMinutes;
    c.jobs = 1;
    std::string id = f.stations.stationId;
    // The bin becomes part of the id, so "abc" with bin=2 is looked up as "abc@2". An id that
    // already holds an @ keeps its own bin and the parameter is passed over. This has to come
    // before the catalogue lookup, which needs the full id.
    if (!r.bin.empty() && id.find('@') == std::string::npos) id += "@" + r.bin;
    // The NOAA station is preferred only when the catalogue is loaded and holds it. Otherwise the
    // id stays as given and chooseCurrents decides what it means.
    if (id.find('/') == std::string::npos && call.service.currents.catalogue &&
        findCurrentStation(*call.service.currents.catalogue, "noaa/" + id))
        id = "noaa/" + id;
    c.stations.stationId = id;
    try {
        CurrentForecastRun run(call.service.currents, c,
                               chooseCurrents(call.service.currents, c.stations));
        std::vector<CurrentPrediction> predictions = run.predictions();
        // The request names one station, so the first prediction is the one written.
        return bytesAnswer(200, noaaContentType(r.format),
                           writeNoaaCurrents(predictions.front(), r, c.units));
    } catch (const RequestFailure& failure) {
        return error(failure.what());
    }
}

}  // namespace

HttpAnswer noaaAnswer(const RouteCall& call) {
    // Cut to the whole minute, so that a period counted back from now starts on a minute as well.
    const Instant now = date::floor<std::chrono::minutes>(std::chrono::system_clock::now());
    NoaaParsed parsed = noaaRequest(call.target.query, now);
    // As NOAA's service does, an error is an answer of its own shape, status 200.
    const auto error = [&](const std::string& message) {
        return bytesAnswer(200, noaaContentType(parsed.format), noaaError(parsed.format, message));
    };
    if (!parsed.request) return error(parsed.error);
    NoaaRequest& r = *parsed.request;
    if (r.currents) {
        if (!r.datum.empty()) return error("datum is for water levels, not currents");
        return noaaCurrentsAnswer(call, r, error);
    }
    try {
        // A bare number is NOAA's own station before any other id that ends the same.
        std::vector<ChosenStation> chosen;
        const std::string& asked = r.forecast.stations.stationId;
        if (asked.find_first_not_of("0123456789") == std::string::npos) {
            StationChoice noaa;
            noaa.stationId = "noaa/" + asked;
            try {
                chosen = chooseStations(call.service.forecast, noaa);
            } catch (const RequestFailure& f) {
                // Only an unknown station falls through to the general search below. Other
                // failures are thrown on to the outer handler, which answers with their message.
                if (f.kind() != FailureKind::NO_SUCH_STATION) throw;
            }
        }
        if (chosen.empty()) chosen = chooseStations(call.service.forecast, r.forecast.stations);
        // s refers into chosen, so it must not be used once chosen has been moved into the run.
        // takeNoaaDatum also has to come first for another reason: it sets the datum in
        // r.forecast, which the run is built from.
        const CatalogueStation& s = chosen.front().station;
        if (std::string refusal = takeNoaaDatum(r, s); !refusal.empty()) return error(refusal);
        ForecastRun run(call.service.forecast, r.forecast, std::move(chosen));
        std::vector<StationPrediction> predictions = run.predictions();
        std::string body = writeNoaaPredictions(predictions.front(), r);
        return bytesAnswer(200, noaaContentType(r.format), std::move(body));
    } catch (const RequestFailure& f) {
        return error(f.what());
    }
}

}  // namespace tw
