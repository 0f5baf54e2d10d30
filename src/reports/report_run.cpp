#include "reports/report_run.h"

#include <chrono>
#include <string_view>

#include "common/number_text.h"
#include "forecast/station_units.h"
#include "modules/calendar_module.h"
#include "modules/module_loader.h"
#include "reports/ordered_output.h"
#include "reports/other_matches.h"
#include "reports/printout_pictures.h"
#include "reports/report_writers.h"
#include "reports/tide_tables.h"

namespace tw {

namespace {

// How the json of several stations opens and closes around their objects.
constexpr std::string_view JSON_OPENING = "{\n  \"stations\": [\n";
constexpr std::string_view JSON_CLOSING = "\n  ]\n}\n";
// The most output each worker makes ahead of its turn while a station before it runs long: a few
// stations' searches do (a fifth of a second for one month at Devonport), and the other workers
// go on meanwhile rather than wait.
constexpr size_t OUTPUT_AHEAD_BYTES_PER_WORKER = size_t{8} << 20;

void write(OutputSink& sink, std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::string error = sink.write(bytes); !error.empty())
        failRequest(FailureKind::OUTPUT_FAILED, error);
}

// How a name chose the one station, and the others it matched.
struct NameMatch {
    std::optional<StationMatch> match;
    std::vector<OtherMatch> others;
};

NameMatch nameMatchOf(const std::vector<ChosenStation>& chosen) {
    if (chosen.size() != 1) return {};
    return {chosen.front().match, chosen.front().others};
}

PredictionReport reportOf(const ForecastRequest& request, const NameMatch& name) {
    PredictionReport r;
    r.near = request.stations.near;
    r.match = name.match;
    r.others = name.others;
    return r;
}

// One station's part of the whole text, csv, json or calendar; stamp is the calendar's.
std::string piece(OutputFormat format, const PredictionReport& frame, size_t i,
                  StationPrediction& prediction, Instant stamp) {
    PredictionReport one = frame;
    one.stations.push_back(std::move(prediction));
    prediction.events = {};
    if (format == OutputFormat::CSV) {
        std::string text = writeCsvReport(one);
        text.erase(0, text.find('\n') + 1);  // the heading, once for all
        return text;
    }
    if (format == OutputFormat::JSON) {
        // The station's object as it stands in the array of all stations.
        const std::string whole = writeJsonReport(one);
        const size_t from = JSON_OPENING.size();
        const size_t to = whole.rfind(JSON_CLOSING);
        return (i > 0 ? ",\n" : "") + whole.substr(from, to - from);
    }
    if (format == OutputFormat::ICS) return writeIcsEvents(one, stamp);
    return (i > 0 ? "\n" : "") + writeTextReport(one);
}

// What goes before the stations' pieces and after them.
struct Frame {
    std::string opening;
    std::string closing;
};

Frame frameOf(const ReportRequest& request, const ForecastRun& run) {
    const OutputFormat format = request.format;
    if (format == OutputFormat::CSV) return {PREDICT_CSV_HEADING + std::string("\n"), ""};
    if (format == OutputFormat::JSON) return {std::string(JSON_OPENING), std::string(JSON_CLOSING)};
    if (format != OutputFormat::ICS) return {};
    CalendarFrame calendar = writeIcsFrame(run.stations().size() == 1
                                               ? std::optional(run.stations().front().station.name)
                                               : std::nullopt,
                                           request.calendarRefresh);
    return {std::move(calendar.opening), std::move(calendar.closing)};
}

Instant calendarStamp(const ReportRequest& request) {
    if (request.calendarStamp) return *request.calendarStamp;
    return date::floor<std::chrono::minutes>(std::chrono::system_clock::now());
}

std::string wholeReport(const ReportRequest& request, const PredictionReport& r) {
    switch (request.format) {
        case OutputFormat::CSV:
            return writeCsvReport(r);
        case OutputFormat::JSON:
            return writeJsonReport(r);
        case OutputFormat::ICS:
            return writeIcsReport(r, calendarStamp(request));
        case OutputFormat::TEXT:
        case OutputFormat::TABLE:
        case OutputFormat::PDF:
            break;
    }
    return writeTextReport(r);
}

void loadCalendarModule() {
    try {
        calendarModule();
    } catch (const ModuleUnavailable& e) {
        failRequest(FailureKind::MODULE_MISSING, e.what());
    }
}

// What the runs tell progress, once it knows how many stations run.
std::function<void(size_t)> starting(const ForecastRun& run, ReportProgress* progress) {
    if (!progress || !progress->starting(run.stations().size())) return {};
    return [progress](size_t done) { progress->done(done); };
}

// Written as the stations are done, in their order, once no station can fail any more.
void writeInPieces(ForecastRun& run, const ReportRequest& request, const NameMatch& name,
                   OutputSink& sink, ReportProgress* progress) {
    const OutputFormat format = request.format;
    run.checkStations();
    const std::function<void(size_t)> done = starting(run, progress);
    const Frame frame = frameOf(request, run);
    const Instant stamp = calendarStamp(request);
    const PredictionReport report = reportOf(run.request(), name);
    OrderedOutput output(sink);
    output.writeNow(frame.opening);
    const size_t ahead =
        OUTPUT_AHEAD_BYTES_PER_WORKER * static_cast<size_t>(std::max(run.jobs(), 1));
    run.run([&](size_t i,
                StationPrediction& p) { output.deliver(i, piece(format, report, i, p, stamp)); },
            [&output, ahead] { return output.held() < ahead; }, done);
    output.writeNow(frame.closing);
    if (!output.error().empty()) failRequest(FailureKind::OUTPUT_FAILED, output.error());
}

}  // namespace

std::vector<std::string> farStationNotices(const StationChoice& choice,
                                           const std::vector<ChosenStation>& chosen) {
    if (!choice.near || choice.withinKm || chosen.size() != 1 || !chosen.front().distanceKm ||
        *chosen.front().distanceKm <= FAR_FROM_POSITION_KM)
        return {};
    const CatalogueStation& s = chosen.front().station;
    return {"the nearest station, " + s.name + (s.id.empty() ? "" : " (" + s.id + ")") + ", is " +
            fixedText(*chosen.front().distanceKm, 1) + " km from " + positionText(*choice.near) +
            " (--within KM sets how far it may be)"};
}

ReportResult runReport(const ForecastContext& context, const ReportRequest& request,
                       OutputSink& sink, ReportProgress* progress) {
    const ForecastRequest& forecast = request.forecast;
    std::vector<ChosenStation> chosen = chooseStations(context, forecast.stations);
    ReportResult result;
    result.notices = farStationNotices(forecast.stations, chosen);
    for (std::string& notice : otherMatchesNotice(forecast.stations, chosen))
        result.notices.push_back(std::move(notice));
    const NameMatch name = nameMatchOf(chosen);
    checkMarkUnit(forecast.mark, forecast.units, chosen);
    if (request.graph && chosen.size() != 1)
        failRequest(FailureKind::BAD_REQUEST, "--graph draws one station; name a single station");
    // Before the report, which it may fail.
    if (request.chart) result.chart = chartPicture(context, forecast, chosen, *request.chart);
    // Before the work, so that a missing module costs no wait.
    if (request.format == OutputFormat::ICS) loadCalendarModule();
    if (request.format == OutputFormat::TABLE) {
        const std::string listing = printoutListings(context, forecast, chosen);
        if (request.graph) {
            ForecastRun run(context, forecast, std::move(chosen));
            result.graphPng = graphPicture(context, run.predictions().front());
        }
        write(sink, listing);
        return result;
    }
    if (request.format == OutputFormat::PDF) {
        if (request.graph) {
            ForecastRun first(context, forecast, chosen);
            result.graphPng = graphPicture(context, first.predictions().front());
        }
        // The tables always give each day's sunrise, sunset and the moon's phases; the moon's
        // rises and sets, which they do not print, would take most of the time.
        ForecastRequest tables = forecast;
        tables.sun = true;
        tables.moon = false;
        tables.moonPhases = true;
        ForecastRun run(context, tables, std::move(chosen));
        writeTideTables(context, run, request.paper, sink, starting(run, progress));
        return result;
    }
    ForecastRun run(context, forecast, std::move(chosen));
    if (!request.graph) {
        writeInPieces(run, request, name, sink, progress);
        return result;
    }
    const std::function<void(size_t)> done = starting(run, progress);
    PredictionReport r = reportOf(forecast, name);
    r.stations = run.predictions(done);
    const std::string out = wholeReport(request, r);
    if (request.graph) result.graphPng = graphPicture(context, r.stations.front());
    write(sink, out);
    return result;
}

}  // namespace tw
