// `tidewatch predict`: the stations named, their period, and the output asked for.
#include <unistd.h>

#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/ordered_output.h"
#include "cli/printout_run.h"
#include "cli/progress_line.h"
#include "cli/report_text.h"
#include "cli/report_writers.h"
#include "cli/station_almanac.h"
#include "cli/station_choice.h"
#include "cli/station_pool.h"
#include "cli/station_run.h"
#include "files/whole_file.h"
#include "modules/calendar_module.h"
#include "modules/module_loader.h"
#include "presentation/graph_file.h"

namespace tw {

namespace {

// How the json of several stations opens and closes around their objects.
constexpr std::string_view JSON_OPENING = "{\n  \"stations\": [\n";
constexpr std::string_view JSON_CLOSING = "\n  ]\n}\n";
// The most output each worker makes ahead of its turn while a station before it runs long: a few
// stations' searches do (a fifth of a second for one month at Devonport), and the other workers
// go on meanwhile rather than wait.
constexpr size_t OUTPUT_AHEAD_BYTES_PER_WORKER = size_t{8} << 20;

// The printout's listing, its station names made safe for the terminal line by line.
std::string tableText(const TableContext& context) {
    std::string out;
    std::istringstream in(printoutText(context));
    for (std::string line; std::getline(in, line);) out += displayText(line) + "\n";
    return out;
}

std::string listings(const ProgramTables& tables, const DataDirectory& data,
                     const PredictOptions& o, const std::vector<ChosenStation>& chosen) {
    std::string out;
    for (const ChosenStation& c : chosen) {
        const PredictionPeriod period =
            resolvePeriod(o, StationClock(TimeScale::STANDARD, c.station));
        if (period.days > MAX_PERIOD_DAYS)
            failUsage("--format table is the printout's listing of at most 31 days");
        const PrintoutRun run =
            runPrintoutEngine(tables, data, c.station, period.first, period.days, o.units);
        if (!out.empty()) out += "\n";
        out += tableText(run.context(tables, c.station));
    }
    return out;
}

// The graph of the period's first three days, in the station's standard time as on the screen.
std::string graphBytes(const ProgramTables& tables, const DataDirectory& data,
                       const PredictOptions& o, const CatalogueStation& station,
                       const PredictionPeriod& period) {
    const PrintoutRun run = runPrintoutEngine(tables, data, station, period.first,
                                              std::min(period.days, MAX_PERIOD_DAYS), o.units);
    std::optional<std::string> png = graphPng(run.context(tables, station));
    if (!png)
        failUsage("station " + station.label() + " (" + station.name +
                  ") has unknown times or heights in the first three days; the graph cannot be "
                  "drawn");
    return std::move(*png);
}

std::string report(const PredictOptions& o, const PredictionReport& r) {
    switch (o.format) {
        case OutputFormat::CSV:
            return writeCsvReport(r);
        case OutputFormat::JSON:
            return writeJsonReport(r);
        case OutputFormat::ICS:
            return writeIcsReport(
                r, date::floor<std::chrono::minutes>(std::chrono::system_clock::now()));
        case OutputFormat::TEXT:
        case OutputFormat::TABLE:
            break;
    }
    return writeTextReport(r);
}

CommandResult predict(const DataDirectory& data, const PredictOptions& o) {
    std::optional<ZoneDatabaseWarmUp> zones;
    if (o.time == TimeScale::LOCAL) zones.emplace();
    auto tables = std::make_unique<ProgramTables>();
    fillSubregionNameTable(*tables);
    buildProgramTables(*tables);
    const std::vector<ChosenStation> chosen = chooseStations(data, *tables, o.station);
    if (!o.graphPath.empty() && chosen.size() != 1)
        failUsage("--graph draws one station; name a single station");
    // Before the work, so that a missing module costs no wait.
    if (o.format == OutputFormat::ICS) calendarModule();
    if (o.format == OutputFormat::TABLE)
        return CommandResult{EXIT_OK, listings(*tables, data, o, chosen), {}};

    PredictionReport r;
    r.units = o.units;
    r.near = o.station.near;
    // The moon's table and the phases serve every station; their periods start at different
    // instants, so the table spans them all.
    std::optional<SharedAlmanac> almanac;
    if (o.sun || o.moon) {
        std::vector<PredictionPeriod> periods;
        for (const ChosenStation& c : chosen) {
            try {
                periods.push_back(resolvePeriod(o, StationClock(o.time, c.station)));
            } catch (const CommandFailure&) {
                // The station's own run reports it.
            }
        }
        if (!periods.empty()) almanac.emplace(almanacSpan(periods), AlmanacChoice{o.sun, o.moon});
    }
    const StationRunContext context{*tables, data, o, almanac ? &*almanac : nullptr};
    const int jobs = o.jobs.value_or(defaultJobs());
    // csv, text and json are written station by station on the workers, and the events let go
    // at once: a year of the whole catalogue is then neither made nor held in one thread.
    const bool inPieces =
        o.graphPath.empty() && (o.format == OutputFormat::CSV || o.format == OutputFormat::TEXT ||
                                o.format == OutputFormat::JSON);
    const auto piece = [&](size_t i, StationRunResult& run) {
        PredictionReport one;
        one.units = r.units;
        one.near = r.near;
        one.stations.push_back(std::move(*run.prediction));
        run.prediction->events = {};
        if (o.format == OutputFormat::CSV) {
            std::string text = writeCsvReport(one);
            text.erase(0, text.find('\n') + 1);  // the heading, once for all
            return text;
        }
        if (o.format == OutputFormat::JSON) {
            // The station's object as it stands in the array of all stations.
            const std::string whole = writeJsonReport(one);
            const size_t from = JSON_OPENING.size();
            const size_t to = whole.rfind(JSON_CLOSING);
            return (i > 0 ? ",\n" : "") + whole.substr(from, to - from);
        }
        return (i > 0 ? "\n" : "") + writeTextReport(one);
    };
    const std::string opening = o.format == OutputFormat::CSV
                                    ? PREDICT_CSV_HEADING + std::string("\n")
                                : o.format == OutputFormat::JSON ? std::string(JSON_OPENING)
                                                                 : std::string();
    const std::string closing = o.format == OutputFormat::JSON ? std::string(JSON_CLOSING) : "";
    // Shown while the stations run, erased before anything else is written.
    std::optional<ProgressLine> line(chosen.size());
    const auto show = [&line](size_t done) { line->update(done); };
    const std::function<void(size_t)> progress =
        line->shown() ? show : std::function<void(size_t)>();
    // Written as the stations are done, in their order, once no station can fail any more;
    // held to the end only where the progress line shares the terminal with the output.
    if (inPieces && !(line->shown() && isatty(STDOUT_FILENO))) {
        if (auto failure = firstStationFailure(context, chosen, jobs))
            return CommandResult{failure->second.status, {}, failure->second.error + "\n"};
        OrderedOutput output;
        output.writeNow(opening);
        line->update(0);
        const std::vector<StationRunResult> runs = runStations(
            context, chosen, jobs, progress,
            [&](size_t i, StationRunResult& run) { output.deliver(i, piece(i, run)); },
            [&, ahead = OUTPUT_AHEAD_BYTES_PER_WORKER * static_cast<size_t>(std::max(jobs, 1))] {
                return output.held() < ahead;
            });
        line.reset();
        for (const StationRunResult& run : runs)
            if (run.status != EXIT_OK) return CommandResult{run.status, {}, run.error + "\n"};
        output.writeNow(closing);
        if (!output.error().empty())
            return CommandResult{EXIT_RUNTIME_FAILURE,
                                 {},
                                 "cannot write to standard output: " + output.error() + "\n"};
        return CommandResult{EXIT_OK, {}, {}};
    }
    std::vector<std::string> pieces(inPieces ? chosen.size() : 0);
    line->update(0);
    std::vector<StationRunResult> runs = runStations(
        context, chosen, jobs, progress,
        inPieces ? std::function<void(size_t, StationRunResult&)>(
                       [&](size_t i, StationRunResult& run) { pieces[i] = piece(i, run); })
                 : nullptr);
    line.reset();
    for (StationRunResult& run : runs)
        if (run.status != EXIT_OK) return CommandResult{run.status, {}, run.error + "\n"};
    if (inPieces) {
        CommandResult done{EXIT_OK, opening, {}};
        done.outParts = std::move(pieces);
        if (!closing.empty()) done.outParts.push_back(closing);
        return done;
    }
    for (StationRunResult& run : runs) r.stations.push_back(std::move(*run.prediction));
    std::string out = report(o, r);
    if (!o.graphPath.empty()) {
        const StationPrediction& p = r.stations.front();
        std::string png = graphBytes(*tables, data, o, p.station, p.period);
        // The picture alone goes to standard output.
        if (o.graphPath == "-") return CommandResult{EXIT_OK, std::move(png), {}};
        std::error_code error;
        if (!replaceFileAtomically(o.graphPath, png, error))
            return CommandResult{EXIT_RUNTIME_FAILURE,
                                 {},
                                 "cannot write the graph to " + safeText(o.graphPath) + ": " +
                                     error.message() + "\n"};
    }
    return CommandResult{EXIT_OK, std::move(out), {}};
}

}  // namespace

CommandResult runPredictCommand(const DataDirectory& data, const PredictOptions& options) {
    try {
        return predict(data, options);
    } catch (const CommandFailure& f) {
        return CommandResult{f.status(), {}, std::string(f.what()) + "\n"};
    } catch (const ModuleUnavailable& e) {
        return CommandResult{EXIT_RUNTIME_FAILURE, {}, std::string(e.what()) + "\n"};
    }
}

}  // namespace tw
