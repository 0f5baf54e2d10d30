/*
 * Turns the query parameters of each API endpoint into the request structure that the reports work
 * from. Each endpoint has a table of rows, a parameter's name with a function that checks the text
 * and stores the value, and applyParameters runs the query through that table. What depends on
 * several parameters is checked only afterwards, since they may come in any order. Each builder
 * returns either a request or an error text, never both.
 */
#include "server/api_requests.h"

#include <array>

#include "reports/request_checks.h"
#include "server/query_parameters.h"

namespace tw {

namespace {

// Used both for a missing station and for a blank id in a list, so the two cases get the same
// advice.
const char* const STATION_NEEDED =
    "give station=ID, such as station=noaa/9414290, or several ids separated by commas";

// Looks the name up among the formats the endpoint can give. The calendar flag opens ics and pdf,
// so with it false "pdf" matches no row and is refused like an unknown word.
Checked<OutputFormat> checkApiFormat(std::string_view text, bool calendar) {
    static const struct {
        const char* name;
        OutputFormat format;
        bool calendarOnly;
    } formats[] = {{"json", OutputFormat::JSON, false},
                   {"csv", OutputFormat::CSV, false},
                   {"text", OutputFormat::TEXT, false},
                   {"ics", OutputFormat::ICS, true},
                   {"pdf", OutputFormat::PDF, true}};
    for (const auto& f : formats)
        if (text == f.name && (calendar || !f.calendarOnly)) return {f.format, {}};
    // The wording must follow the table above: a format added there has to be named here too. The
    // client's text goes through safeText before it is repeated.
    return {std::nullopt, std::string(calendar ? "must be json, csv, ics, pdf or text"
                                               : "must be json, csv or text") +
                              ", not '" + safeText(text) + "'"};
}

// Holds a report request while its parameters are read, with what the request itself does not
// record.
struct PredictionQuery {
    ReportRequest report;
    // Tells a time scale the client asked for from the default one; checkReportCombination needs
    // the difference.
    bool timeGiven = false;
};

// Each function returns an error text, empty when the value was taken. The functions capture
// nothing, and what they store goes into the query object they are given.
const std::array<ParameterRow<PredictionQuery>, 13> PREDICTION_PARAMETERS = {{
    {"station", [](PredictionQuery& q,
                   const std::string& v) { return takeStationIds(q.report.forecast.stations, v); }},
    {"start", [](PredictionQuery& q,
                 const std::string& v) { return take(checkTime(v), q.report.forecast.start); }},
    {"end", [](PredictionQuery& q,
               const std::string& v) { return take(checkTime(v), q.report.forecast.end); }},
    {"days", [](PredictionQuery& q,
                const std::string& v) { return take(checkDays(v), q.report.forecast.days); }},
    {"hours", [](PredictionQuery& q,
                 const std::string& v) { return take(checkHours(v), q.report.forecast.hours); }},
    {"time",
     [](PredictionQuery& q, const std::string& v) {
         // Set before the check, which does no harm: a time that fails the check ends the whole
         // request.
         q.timeGiven = true;
         return take(checkTimeScale(v), q.report.forecast.time);
     }},
    {"units", [](PredictionQuery& q,
                 const std::string& v) { return take(checkUnits(v), q.report.forecast.units); }},
    {"datum", [](PredictionQuery& q,
                 const std::string& v) { return take(checkDatum(v), q.report.forecast.datum); }},
    {"levels",
     [](PredictionQuery& q, const std::string& v) {
         return take(checkLevelsStep(v), q.report.forecast.levelsStepMinutes);
     }},
    {"sun", [](PredictionQuery& q,
               const std::string& v) { return take(checkFlag(v), q.report.forecast.sun); }},
    {"moon", [](PredictionQuery& q,
                const std::string& v) { return take(checkFlag(v), q.report.forecast.moon); }},
    {"mark", [](PredictionQuery& q,
                const std::string& v) { return take(checkMark(v), q.report.forecast.mark); }},
    {"format", [](PredictionQuery& q,
                  const std::string& v) { return take(checkApiFormat(v, true), q.report.format); }},
}};

// The chart's: the period and what joins the curve as for predictions, its picture's size.
const std::array<ParameterRow<PredictionQuery>, 13> CHART_PARAMETERS = [] {
    // Built from the prediction rows so that the two endpoints read their common parameters alike.
    // The 13 rows lose format and gain size, which makes 13 again. A row added to the prediction
    // table needs a larger array here as well, or the last write would run past its end. That
    // table must also stay above this one, as it is read while this one is initialised.
    std::array<ParameterRow<PredictionQuery>, 13> rows{};
    size_t n = 0;
    // The picture's format is given by the caller of chartRequest, not by the query.
    for (const ParameterRow<PredictionQuery>& row : PREDICTION_PARAMETERS)
        if (std::string_view(row.name) != "format") rows[n++] = row;
    rows[n++] = {"size", [](PredictionQuery& q, const std::string& v) {
                     // Dereferences chart, so chartRequest must set the chart options before it
                     // applies the parameters.
                     return take(checkChartSize(v), q.report.chart->size);
                 }};
    return rows;
}();

// A moment takes at in place of a period, so there are no start, end, days or hours here, and
// nothing that would need a calendar format.
const std::array<ParameterRow<NowApiRequest>, 8> NOW_PARAMETERS = {{
    {"station",
     [](NowApiRequest& q, const std::string& v) { return takeStationIds(q.now.stations, v); }},
    {"at", [](NowApiRequest& q, const std::string& v) { return take(checkTime(v), q.now.at); }},
    {"time",
     [](NowApiRequest& q, const std::string& v) { return take(checkTimeScale(v), q.now.time); }},
    {"units",
     [](NowApiRequest& q, const std::string& v) { return take(checkUnits(v), q.now.units); }},
    {"datum",
     [](NowApiRequest& q, const std::string& v) { return take(checkDatum(v), q.now.datum); }},
    {"sun", [](NowApiRequest& q, const std::string& v) { return take(checkFlag(v), q.now.sun); }},
    {"moon", [](NowApiRequest& q, const std::string& v) { return take(checkFlag(v), q.now.moon); }},
    {"format", [](NowApiRequest& q,
                  const std::string& v) { return take(checkApiFormat(v, false), q.format); }},
}};

const std::array<ParameterRow<StationsApiRequest>, 7> STATIONS_PARAMETERS = {{
    {"currents",
     [](StationsApiRequest& q, const std::string& v) { return take(checkFlag(v), q.currents); }},
    {"q",
     [](StationsApiRequest& q, const std::string& v) {
         // Any text will do as a search, so this row has no check and always reports success.
         q.query.search = v;
         return std::string();
     }},
    {"near", [](StationsApiRequest& q,
                const std::string& v) { return take(checkPosition(v), q.query.near); }},
    {"within", [](StationsApiRequest& q,
                  const std::string& v) { return take(checkWithin(v), q.query.withinKm); }},
    {"limit", [](StationsApiRequest& q,
                 const std::string& v) { return take(checkLimit(v), q.query.limit); }},
    {"subregion",
     [](StationsApiRequest& q, const std::string& v) {
         return take(checkSubregionCode(v), q.query.subregionCode);
     }},
    {"format", [](StationsApiRequest& q,
                  const std::string& v) { return take(checkApiFormat(v, false), q.format); }},
}};

// Reads the ids as the other endpoints do and then refuses a list. takeStationIds fills stationIds
// only when there are two or more, so a filled stationIds means that more than one was given.
std::string takeOneStation(StationChoice& choice, const std::string& text) {
    if (std::string error = takeStationIds(choice, text); !error.empty()) return error;
    if (!choice.stationIds.empty()) return "currents reads one station a request";
    return {};
}

// Much like the prediction table, but with units of speed, and speeds in place of levels. There is
// no datum or mark, and station takes a single id.
const std::array<ParameterRow<CurrentReportRequest>, 11> CURRENTS_PARAMETERS = {{
    {"station", [](CurrentReportRequest& q,
                   const std::string& v) { return takeOneStation(q.forecast.stations, v); }},
    {"start", [](CurrentReportRequest& q,
                 const std::string& v) { return take(checkTime(v), q.forecast.start); }},
    {"end", [](CurrentReportRequest& q,
               const std::string& v) { return take(checkTime(v), q.forecast.end); }},
    {"days", [](CurrentReportRequest& q,
                const std::string& v) { return take(checkDays(v), q.forecast.days); }},
    {"hours", [](CurrentReportRequest& q,
                 const std::string& v) { return take(checkHours(v), q.forecast.hours); }},
    {"time", [](CurrentReportRequest& q,
                const std::string& v) { return take(checkTimeScale(v), q.forecast.time); }},
    {"units", [](CurrentReportRequest& q,
                 const std::string& v) { return take(checkSpeedUnits(v), q.forecast.units); }},
    {"speeds",
     [](CurrentReportRequest& q, const std::string& v) {
         // The step between speeds goes through the same check as the step between levels, so a
         // change to that check reaches both parameters.
         return take(checkLevelsStep(v), q.forecast.speedsStepMinutes);
     }},
    {"sun", [](CurrentReportRequest& q,
               const std::string& v) { return take(checkFlag(v), q.forecast.sun); }},
    {"moon", [](CurrentReportRequest& q,
                const std::string& v) { return take(checkFlag(v), q.forecast.moon); }},
    {"format", [](CurrentReportRequest& q,
                  const std::string& v) { return take(checkApiFormat(v, true), q.format); }},
}};

// Unlike the currents table, this one takes a list of stations, through takeStationIds itself.
const std::array<ParameterRow<CurrentNowApiRequest>, 7> CURRENT_NOW_PARAMETERS = {{
    {"station", [](CurrentNowApiRequest& q,
                   const std::string& v) { return takeStationIds(q.now.stations, v); }},
    {"at",
     [](CurrentNowApiRequest& q, const std::string& v) { return take(checkTime(v), q.now.at); }},
    {"time", [](CurrentNowApiRequest& q,
                const std::string& v) { return take(checkTimeScale(v), q.now.time); }},
    {"units", [](CurrentNowApiRequest& q,
                 const std::string& v) { return take(checkSpeedUnits(v), q.now.units); }},
    {"sun",
     [](CurrentNowApiRequest& q, const std::string& v) { return take(checkFlag(v), q.now.sun); }},
    {"moon",
     [](CurrentNowApiRequest& q, const std::string& v) { return take(checkFlag(v), q.now.moon); }},
    {"format", [](CurrentNowApiRequest& q,
                  const std::string& v) { return take(checkApiFormat(v, false), q.format); }},
}};

// Both fields must be looked at, since takeStationIds fills one or the other according to the
// number of ids.
bool namesStations(const StationChoice& choice) {
    return !choice.stationId.empty() || !choice.stationIds.empty();
}

}  // namespace

// Splits the text at its commas and stores the ids, returning an error text or an empty one. The
// choice is changed only after the whole list has been accepted, so an error leaves it as it was.
// "a" goes to stationId; "a,b" goes to stationIds as two entries.
std::string takeStationIds(StationChoice& choice, const std::string& text) {
    std::vector<std::string> ids;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        std::string id = text.substr(from, comma == std::string::npos ? comma : comma - from);
        // Catches an empty text, "a,,b" and "a,": after a final comma the search starts at the end
        // of the text and yields an empty id.
        if (id.find_first_not_of(" \t") == std::string::npos) return STATION_NEEDED;
        ids.push_back(std::move(id));
        // Counted while splitting, so an overlong list is given up at the first id too many and
        // not read to its end.
        if (ids.size() > MAX_STATIONS_PER_REQUEST)
            return "at most " + std::to_string(MAX_STATIONS_PER_REQUEST) +
                   " stations in one request";
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // One id is the command line's --station-id, word for word.
    if (ids.size() == 1)
        choice.stationId = ids.front();
    else
        choice.stationIds = std::move(ids);
    return {};
}

// Sets the defaults first, so that parameters in the query can replace them, then checks that a
// station was named, and last whether the values go together.
ApiRequest<ReportRequest> predictionRequest(const std::vector<QueryParameter>& query) {
    PredictionQuery q;
    q.report.format = OutputFormat::JSON;
    // Requests run side by side on the server's threads, each on its own.
    q.report.forecast.jobs = 1;
    const auto& rows = PREDICTION_PARAMETERS;
    // An error from a single parameter is returned as it is and ends the request before the later
    // checks, which may therefore count on values that were accepted.
    if (std::string error = applyParameters(rows, query, q); !error.empty())
        return {std::nullopt, error};
    if (!namesStations(q.report.forecast.stations)) return {std::nullopt, STATION_NEEDED};
    // The combination check is shared with other reports, so its message is put into this
    // endpoint's parameter names before it is returned.
    if (std::string error = checkReportCombination(q.report, q.timeGiven); !error.empty())
        return {std::nullopt, parameterWords(error, parameterNames(rows))};
    return {std::move(q.report), {}};
}

// Follows the same steps as predictionRequest with the chart's own table, and leaves the report's
// output format alone, because the picture format decides what is made.
ApiRequest<ReportRequest> chartRequest(const std::vector<QueryParameter>& query,
                                       PictureFormat format) {
    PredictionQuery q;
    q.report.forecast.jobs = 1;
    // Must come before applyParameters, as the size row writes into these options. A chart without
    // a size parameter keeps the default size.
    q.report.chart = ChartOptions{format, DEFAULT_CHART_SIZE};
    const auto& rows = CHART_PARAMETERS;
    if (std::string error = applyParameters(rows, query, q); !error.empty())
        return {std::nullopt, error};
    if (!namesStations(q.report.forecast.stations)) return {std::nullopt, STATION_NEEDED};
    if (std::string error = checkReportCombination(q.report, q.timeGiven); !error.empty())
        return {std::nullopt, parameterWords(error, parameterNames(rows))};
    return {std::move(q.report), {}};
}

// Sets no defaults of its own, so what the query leaves out stays as NowApiRequest initialises it.
// With no period there are no combinations to check after the station.
ApiRequest<NowApiRequest> nowRequest(const std::vector<QueryParameter>& query) {
    NowApiRequest q;
    if (std::string error = applyParameters(NOW_PARAMETERS, query, q); !error.empty())
        return {std::nullopt, error};
    if (!namesStations(q.now.stations)) return {std::nullopt, STATION_NEEDED};
    return {std::move(q), {}};
}

// Checks its combinations here and not through checkReportCombination, which takes a
// ReportRequest. The messages already use the query's names and need no rewording.
ApiRequest<CurrentReportRequest> currentsRequest(const std::vector<QueryParameter>& query) {
    CurrentReportRequest q;
    q.format = OutputFormat::JSON;
    q.forecast.jobs = 1;
    const auto& rows = CURRENTS_PARAMETERS;
    if (std::string error = applyParameters(rows, query, q); !error.empty())
        return {std::nullopt, error};
    if (!namesStations(q.forecast.stations)) return {std::nullopt, STATION_NEEDED};
    const CurrentRequest& f = q.forecast;
    // At most one of days, hours and end may set the period's length. Days with end is tested
    // first, so a query with all three gets this message, while hours=6 with days=2 gets the next
    // one.
    if (f.days && f.end) return {std::nullopt, "give days or end, not both"};
    if (f.hours && (f.days || f.end))
        return {std::nullopt, "give hours, days or end, not more than one"};
    // The currents table lets calendar formats through for the sake of ics, and that lets pdf
    // through as well, so it is refused here. The message has the form of checkApiFormat's, with
    // pdf left out of the list.
    if (q.format == OutputFormat::PDF)
        return {std::nullopt, "format: must be json, csv, ics or text, not 'pdf'"};
    // Speeds at steps cannot be put in a calendar, so the request is refused rather than answered
    // without them.
    if (q.format == OutputFormat::ICS && f.speedsStepMinutes)
        return {std::nullopt, "speeds has no calendar form; use text, csv or json"};
    return {std::move(q), {}};
}

// The counterpart of nowRequest for currents: the station is the only parameter that must be
// given.
ApiRequest<CurrentNowApiRequest> currentNowRequest(const std::vector<QueryParameter>& query) {
    CurrentNowApiRequest q;
    if (std::string error = applyParameters(CURRENT_NOW_PARAMETERS, query, q); !error.empty())
        return {std::nullopt, error};
    if (!namesStations(q.now.stations)) return {std::nullopt, STATION_NEEDED};
    return {std::move(q), {}};
}

// The one builder that does not ask for a station, because it searches for them; an empty query is
// accepted.
ApiRequest<StationsApiRequest> stationsRequest(const std::vector<QueryParameter>& query) {
    StationsApiRequest q;
    const auto& rows = STATIONS_PARAMETERS;
    if (std::string error = applyParameters(rows, query, q); !error.empty())
        return {std::nullopt, error};
    // A distance needs a point to be measured from. The other way round is allowed: near without
    // within sets no distance.
    if (q.query.withinKm && !q.query.near) return {std::nullopt, "within goes with near=LAT,LON"};
    // Refused with a reason, since a subregion could not narrow a search among current stations.
    if (q.currents && !q.query.subregionCode.empty())
        return {std::nullopt, "the current stations have no subregions: leave out subregion"};
    return {std::move(q), {}};
}

}  // namespace tw
