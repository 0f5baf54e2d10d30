// `tidewatch predict`: the options as a request, its report on standard output, and the exit
// status of how it went.
#include <memory>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/report_progress.h"
#include "cli/standard_output.h"
#include "common/program_tables.h"
#include "common/safe_text.h"
#include "files/whole_file.h"
#include "forecast/zone_database.h"
#include "reports/report_run.h"

namespace tw {

namespace {

CommandResult failed(FailureKind kind, const std::string& message) {
    return CommandResult{exitStatus(kind), {}, message + "\n"};
}

}  // namespace

CommandResult runPredictCommand(const DataDirectory& data, const PredictOptions& o) {
    // Local time reads the zone database: started first, to run while the stations are read.
    const ZoneDatabase zones(o.time == TimeScale::LOCAL);
    auto tables = std::make_unique<ProgramTables>();
    fillSubregionNameTable(*tables);
    buildProgramTables(*tables);
    const ForecastContext context{*tables, data, zones};
    const ReportRequest request = reportRequestOf(o);
    StandardOutputSink out;
    // Bytes that would garble a terminal go to a file or a pipe only.
    const bool pictureOut = o.graphPath == "-" || o.chartPath == "-";
    if (isatty(STDOUT_FILENO) &&
        (o.chartPath == "-" || (o.format == OutputFormat::PDF && !pictureOut)))
        return failed(FailureKind::BAD_REQUEST,
                      std::string(o.chartPath == "-" ? "--chart -" : "--format pdf") +
                          " writes a file's bytes, not text: send standard output to a file "
                          "(> FILE) or a pipe");
    // The report waits for the pictures, which may yet fail.
    if (request.graph || request.chart) out.hold();
    ProgressOnTerminal progress(out);
    ReportResult result;
    try {
        result = runReport(context, request, out, &progress);
    } catch (const RequestFailure& f) {
        progress.erase();
        return failed(f.kind(), f.what());
    }
    progress.erase();
    std::string notices;
    for (const std::string& line : result.notices) notices += line + "\n";
    // The files first: standard output may yet take a picture alone.
    const struct {
        const std::optional<std::string>& bytes;
        const std::string& path;
        const char* what;
    } pictures[] = {{result.graphPng, o.graphPath, "graph"}, {result.chart, o.chartPath, "chart"}};
    for (const auto& picture : pictures) {
        if (!picture.bytes || picture.path == "-") continue;
        std::error_code error;
        if (!replaceFileAtomically(picture.path, *picture.bytes, error))
            return failed(FailureKind::OUTPUT_FAILED,
                          std::string("cannot write the ") + picture.what + " to " +
                              safeText(picture.path) + ": " + error.message());
    }
    for (const auto& picture : pictures) {
        if (!picture.bytes || picture.path != "-") continue;
        // The picture alone goes to standard output.
        out.discard();
        return CommandResult{EXIT_OK, *picture.bytes, notices};
    }
    if (const std::string error = out.release(); !error.empty())
        return failed(FailureKind::OUTPUT_FAILED, error);
    return CommandResult{EXIT_OK, {}, notices};
}

}  // namespace tw
