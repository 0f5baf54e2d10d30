/*
 * Carries a current request from the choice of stations to the last byte in the sink. The stations
 * are chosen and checked before the opening is written; the forecast run then hands each
 * prediction to a callback that formats it and delivers it under its index, and the closing
 * follows. Each piece comes from the same writers that make a whole report, given a report of one
 * station, so what joins the stations is added here.
 */
#include "reports/current_report_run.h"

#include <chrono>
#include <string_view>

#include "common/number_text.h"
#include "modules/module_loader.h"
#include "reports/current_report_writers.h"
#include "reports/ordered_output.h"

namespace tw {

namespace {

// How the json of several stations opens and closes around their objects.
constexpr std::string_view JSON_OPENING = "{\n  \"stations\": [\n";
// Opening and closing must match the layout of writeCurrentJson byte for byte, since piece cuts a
// station's object out by them.
constexpr std::string_view JSON_CLOSING = "\n  ]\n}\n";
// The most output each worker makes ahead of its turn while a station before it runs long.
constexpr size_t OUTPUT_AHEAD_BYTES_PER_WORKER = size_t{8} << 20;

// One station's part of the whole text, csv, json or calendar.
std::string piece(OutputFormat format, const CurrentRequest& request, size_t i,
                  CurrentPrediction& prediction, Instant stamp) {
    // The prediction is moved into a report of one station, so the caller's copy is spent after
    // this.
    CurrentReport one{request.units, request.stations.near, {}};
    one.stations.push_back(std::move(prediction));
    if (format == OutputFormat::CSV) {
        std::string text = writeCurrentCsv(one);
        // Without a line break find gives npos, and npos + 1 wraps to 0, so nothing would be
        // erased.
        text.erase(0, text.find('\n') + 1);  // the heading, once for all
        return text;
    }
    if (format == OutputFormat::JSON) {
        const std::string whole = writeCurrentJson(one);
        const size_t from = JSON_OPENING.size();
        // Searched from the end, so that the same characters earlier in the text cannot be taken
        // for the closing. The opening is 18 characters long, so the object is what lies from
        // offset 18 up to here.
        const size_t to = whole.rfind(JSON_CLOSING);
        return (i > 0 ? ",\n" : "") + whole.substr(from, to - from);
    }
    if (format == OutputFormat::ICS) return writeCurrentIcsEvents(one, stamp);
    return (i > 0 ? "\n" : "") + writeCurrentText(one);
}

struct Frame {
    std::string opening;
    std::string closing;
};

// Text has neither opening nor closing. A calendar carries a station's name only when the run has
// exactly one.
Frame frameOf(OutputFormat format, const CurrentForecastRun& run) {
    if (format == OutputFormat::CSV) return {CURRENTS_CSV_HEADING + std::string("\n"), ""};
    if (format == OutputFormat::JSON) return {std::string(JSON_OPENING), std::string(JSON_CLOSING)};
    if (format != OutputFormat::ICS) return {};
    CalendarFrame calendar = writeCurrentIcsFrame(
        run.stations().size() == 1 ? std::optional(run.stations().front().station.name)
                                   : std::nullopt);
    return {std::move(calendar.opening), std::move(calendar.closing)};
}

}  // namespace

std::vector<std::string> farCurrentNotices(const StationChoice& choice,
                                           const std::vector<ChosenCurrent>& chosen) {
    // A distance equal to the limit gives no notice. The test for a distance must stay ahead of
    // the one that reads it.
    if (!choice.near || choice.withinKm || chosen.size() != 1 || !chosen.front().distanceKm ||
        *chosen.front().distanceKm <= FAR_FROM_POSITION_KM)
        return {};
    const CurrentStation& s = chosen.front().station;
    return {"the nearest current station, " + s.name + " (" + s.id + "), is " +
            fixedText(*chosen.front().distanceKm, 1) + " km from " + positionText(*choice.near) +
            " (--within KM sets how far it may be)"};
}

std::vector<std::string> runCurrentReport(const CurrentContext& context,
                                          const CurrentReportRequest& request, OutputSink& sink,
                                          ReportProgress* progress) {
    const CurrentRequest& forecast = request.forecast;
    std::vector<ChosenCurrent> chosen = chooseCurrents(context, forecast.stations);
    // Made before chosen is moved into the run below.
    std::vector<std::string> notices = farCurrentNotices(forecast.stations, chosen);
    // Before the work, so that a missing module costs no wait.
    if (request.format == OutputFormat::ICS) {
        try {
            calendarModule();
        } catch (const ModuleUnavailable& e) {
            failRequest(FailureKind::MODULE_MISSING, e.what());
        }
    }
    CurrentForecastRun run(context, forecast, std::move(chosen));
    run.checkStations();
    // Stays empty when there is no progress or starting answers false; the run gets it either way.
    std::function<void(size_t)> done;
    if (progress && progress->starting(run.stations().size()))
        done = [progress](size_t n) { progress->done(n); };
    const Frame frame = frameOf(request.format, run);
    // One stamp, cut to the minute, for the events of all stations.
    const Instant stamp = date::floor<std::chrono::minutes>(std::chrono::system_clock::now());
    OrderedOutput output(sink);
    output.writeNow(frame.opening);
    // With 4 jobs this is 32 MiB. A job count below 1 is taken as 1, since a limit of 0 would
    // leave held() < ahead never true.
    const size_t ahead =
        OUTPUT_AHEAD_BYTES_PER_WORKER * static_cast<size_t>(std::max(run.jobs(), 1));
    run.run(
        [&](size_t i, CurrentPrediction& p) {
            output.deliver(i, piece(request.format, forecast, i, p, stamp));
        },
        [&output, ahead] { return output.held() < ahead; }, done);
    output.writeNow(frame.closing);
    // A failed write surfaces here as a RequestFailure, and the notices are then not returned.
    if (!output.error().empty()) failRequest(FailureKind::OUTPUT_FAILED, output.error());
    return notices;
}

}  // namespace tw
