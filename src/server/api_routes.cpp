/*
 * Each handler answers one endpoint in the same three steps: parse the query into an ApiRequest,
 * answer 400 with the parser's line when that holds no request, then run the report or search and
 * wrap its output with a content type. Reports stream through runInto into a CappedSink, while
 * lists, station details and charts are built as whole strings. A RequestFailure becomes a json
 * error through failureAnswer, except where a list search that found nothing is answered with an
 * empty list. Handlers share only the read settings, catalogues and size cap of call.service.
 */
#include "server/api_routes.h"

#include <memory>

#include "catalogue/notes_file.h"
#include "reports/current_list_report.h"
#include "reports/current_now_report.h"
#include "reports/now_report.h"
#include "reports/report_run.h"
#include "reports/station_details.h"
#include "reports/station_list_report.h"
#include "server/api_requests.h"
#include "server/capped_sink.h"
#include "server/http_answers.h"

namespace tw {

namespace {

// What a run wrote, or why it could not.
template <typename Run>
HttpAnswer runInto(const RouteCall& call, OutputFormat format, Run run) {
    // The whole answer is held until the run ends, so a failure halfway can still be sent as an
    // error status instead of a truncated 200.
    CappedSink sink(call.service.maxAnswerBytes);
    try {
        run(sink);
    } catch (const RequestFailure& f) {
        // The overflow is asked about first: a refused write may surface as a failure of another
        // kind, and the client should hear that its request was too large, as a 400.
        if (sink.overflowed()) return errorAnswer(400, sink.tooLarge());
        return failureAnswer(f);
    }
    return bytesAnswer(200, contentType(format), sink.take());
}

}  // namespace

namespace {

// The currents=true branch of stationsAnswer. It takes the query already parsed, so both lists
// accept the same parameters.
HttpAnswer currentStationsAnswer(const RouteCall& call, const StationsApiRequest& r) {
    const CurrentCatalogue* catalogue = call.service.currents.catalogue;
    // A missing index is a fault of the server's data, not of the query, hence 500 and not 400.
    if (!catalogue) return errorAnswer(500, "the data directory has no index of current stations");
    std::vector<ChosenCurrent> rows;
    try {
        rows = findCurrentStations(*catalogue, r.query);
    } catch (const RequestFailure& f) {
        // NO_SUCH_STATION falls through with rows still empty, so the writers below produce an
        // empty list with status 200.
        if (f.kind() != FailureKind::NO_SUCH_STATION) return failureAnswer(f);
    }
    std::string body = r.format == OutputFormat::CSV    ? writeCurrentListCsv(rows)
                       : r.format == OutputFormat::TEXT ? writeCurrentListText(rows, !!r.query.near)
                                                        : writeCurrentListJson(rows);
    return bytesAnswer(200, contentType(r.format), std::move(body));
}

// The first station named is a current station's: `now` reads the current there, in a speed's
// units.
bool namesCurrentStation(const RouteCall& call) {
    // Without an index of currents nothing can match, and nowAnswer goes on to treat the station
    // as a tide station.
    if (!call.service.currents.catalogue) return false;
    // Only the first station parameter and its first ID decide: "a/1,b/2" looks up "a/1". With no
    // comma, find gives npos and substr keeps the whole value.
    for (const QueryParameter& p : call.target.query)
        if (p.name == "station")
            return findCurrentStation(*call.service.currents.catalogue,
                                      p.value.substr(0, p.value.find(','))) != nullptr;
    return false;
}

}  // namespace

HttpAnswer stationsAnswer(const RouteCall& call) {
    const ApiRequest<StationsApiRequest> parsed = stationsRequest(call.target.query);
    if (!parsed.request) return errorAnswer(400, parsed.error);
    const StationsApiRequest& r = *parsed.request;
    if (r.currents) return currentStationsAnswer(call, r);
    std::vector<ChosenStation> rows;
    try {
        rows = findStations(call.service.catalogue, r.query);
    } catch (const RequestFailure& f) {
        // A search that finds nothing is an empty list, not a missing thing.
        if (f.kind() != FailureKind::NO_SUCH_STATION) return failureAnswer(f);
    }
    // Only the text form is told whether the search was near a place; csv and json get the rows
    // alone.
    std::string body = r.format == OutputFormat::CSV    ? writeStationListCsv(rows)
                       : r.format == OutputFormat::TEXT ? writeStationListText(rows, !!r.query.near)
                                                        : writeStationListJson(rows);
    return bytesAnswer(200, contentType(r.format), std::move(body));
}

HttpAnswer stationAnswer(const RouteCall& call) {
    // This endpoint takes no parameters, so the first one present is named in the error rather
    // than ignored.
    if (!call.target.query.empty())
        return errorAnswer(400, "unknown parameter '" + call.target.query.front().name + "'");
    StationChoice choice;
    choice.stationId = call.id;
    try {
        // chooseStations reports a bad ID by throwing, which the catch below turns into an answer;
        // front() relies on it returning at least one station.
        const std::vector<ChosenStation> chosen = chooseStations(call.service.forecast, choice);
        const CatalogueStation& s = chosen.front().station;
        std::optional<std::string> note;
        // A noteLine of 0 or less means the station has no note, and the file is not read at all.
        if (s.record.noteLine > 0) {
            auto notes = std::make_unique<NoteTable>();
            const std::optional<int> read =
                readNotesFile(call.service.forecast.data, s.subregionCode.substr(0, 1), *notes);
            // noteLine comes from the catalogue and *read from the notes file, so the two are
            // compared before indexing. If the file cannot be read or is too short, the details go
            // out without a note.
            if (read && s.record.noteLine <= *read)
                note = notes->notes[static_cast<size_t>(s.record.noteLine)];
        }
        return bytesAnswer(200, "application/json", writeStationDetailsJson(s, note));
    } catch (const RequestFailure& f) {
        return failureAnswer(f);
    }
}

HttpAnswer predictionsAnswer(const RouteCall& call) {
    const ApiRequest<ReportRequest> parsed = predictionRequest(call.target.query);
    if (!parsed.request) return errorAnswer(400, parsed.error);
    const ReportRequest& request = *parsed.request;
    // Capturing request by reference works because runInto calls the lambda before it returns.
    return runInto(call, request.format,
                   [&](OutputSink& sink) { runReport(call.service.forecast, request, sink); });
}

namespace {

// Shared by the three chart handlers, which differ only in picture format and media type. The type
// is passed in because contentType knows report formats, not picture formats.
HttpAnswer chartAnswer(const RouteCall& call, PictureFormat format, const char* type) {
    const ApiRequest<ReportRequest> parsed = chartRequest(call.target.query, format);
    if (!parsed.request) return errorAnswer(400, parsed.error);
    const ReportRequest& request = *parsed.request;
    try {
        const ForecastContext& context = call.service.forecast;
        std::string picture =
            chartPicture(context, request.forecast,
                         chooseStations(context, request.forecast.stations), *request.chart);
        // The picture arrives whole, not through a sink, so its size is checked afterwards. The
        // CappedSink here exists only to word the refusal as the other endpoints do; a picture of
        // exactly the cap passes, as it would there.
        if (picture.size() > call.service.maxAnswerBytes)
            return errorAnswer(400, CappedSink(call.service.maxAnswerBytes).tooLarge());
        return bytesAnswer(200, type, std::move(picture));
    } catch (const RequestFailure& f) {
        return failureAnswer(f);
    }
}

}  // namespace

HttpAnswer chartPngAnswer(const RouteCall& call) {
    return chartAnswer(call, PictureFormat::PNG, "image/png");
}

HttpAnswer chartSvgAnswer(const RouteCall& call) {
    return chartAnswer(call, PictureFormat::SVG, "image/svg+xml");
}

HttpAnswer chartPdfAnswer(const RouteCall& call) {
    return chartAnswer(call, PictureFormat::PDF, "application/pdf");
}

HttpAnswer currentsAnswer(const RouteCall& call) {
    const ApiRequest<CurrentReportRequest> parsed = currentsRequest(call.target.query);
    if (!parsed.request) return errorAnswer(400, parsed.error);
    const CurrentReportRequest& request = *parsed.request;
    return runInto(call, request.format, [&](OutputSink& sink) {
        runCurrentReport(call.service.currents, request, sink);
    });
}

HttpAnswer nowAnswer(const RouteCall& call) {
    // The kind of station is settled before parsing, because the two parsers accept different
    // units: a speed's for currents, a height's for tides.
    if (namesCurrentStation(call)) {
        const ApiRequest<CurrentNowApiRequest> current = currentNowRequest(call.target.query);
        if (!current.request) return errorAnswer(400, current.error);
        const CurrentNowApiRequest& r = *current.request;
        return runInto(call, r.format, [&](OutputSink& sink) {
            runCurrentNowReport(call.service.currents, r.now, r.format, sink);
        });
    }
    const ApiRequest<NowApiRequest> parsed = nowRequest(call.target.query);
    if (!parsed.request) return errorAnswer(400, parsed.error);
    const NowApiRequest& r = *parsed.request;
    return runInto(call, r.format, [&](OutputSink& sink) {
        runNowReport(call.service.forecast, r.now, r.format, sink);
    });
}

}  // namespace tw
