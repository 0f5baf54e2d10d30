// `tidewatch currents`: the options as a current request, its report on standard output, and
// the exit status of how it went.
#include <memory>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/report_progress.h"
#include "cli/standard_output.h"
#include "common/program_tables.h"
#include "forecast/zone_database.h"
#include "reports/current_report_run.h"

namespace tw {

namespace {

CurrentReportRequest reportRequest(const CurrentsOptions& o) {
    CurrentReportRequest r;
    CurrentRequest& f = r.forecast;
    f.stations = o.station;
    static_cast<RequestPeriod&>(f) = o;
    f.units = o.units;
    f.speedsStepMinutes = o.speedsStepMinutes;
    f.sun = o.sun;
    f.moon = o.moon;
    f.jobs = o.jobs;
    r.format = o.format;
    return r;
}

}  // namespace

CommandResult runCurrentsCommand(const DataDirectory& data, const CurrentsOptions& o) {
    const ZoneDatabase zones(o.time == TimeScale::LOCAL);
    auto tables = std::make_unique<ProgramTables>();
    buildProgramTables(*tables);
    const CurrentContext context{*tables, data, zones};
    const CurrentReportRequest request = reportRequest(o);
    StandardOutputSink out;
    ProgressOnTerminal progress(out);
    std::vector<std::string> notices;
    try {
        notices = runCurrentReport(context, request, out, &progress);
    } catch (const RequestFailure& f) {
        progress.erase();
        return CommandResult{exitStatus(f.kind()), {}, std::string(f.what()) + "\n"};
    }
    progress.erase();
    if (const std::string error = out.release(); !error.empty())
        return CommandResult{exitStatus(FailureKind::OUTPUT_FAILED), {}, error + "\n"};
    std::string lines;
    for (const std::string& line : notices) lines += line + "\n";
    return CommandResult{EXIT_OK, {}, lines};
}

}  // namespace tw
