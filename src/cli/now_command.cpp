// `tidewatch now`: the tide at a moment at the stations named.
#include <memory>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/program_tables.h"
#include "forecast/zone_database.h"
#include "reports/now_report.h"

namespace tw {

CommandResult runNowCommand(const DataDirectory& data, const NowOptions& o) {
    const ZoneDatabase zones(o.time == TimeScale::LOCAL);
    auto tables = std::make_unique<ProgramTables>();
    fillSubregionNameTable(*tables);
    buildProgramTables(*tables);
    const ForecastContext context{*tables, data, zones};
    const NowRequest request{o.station, o.at, o.time, o.units, o.datum, o.sun, o.moon};
    StringSink out;
    std::string notices;
    try {
        for (const std::string& line : runNowReport(context, request, o.format, out))
            notices += line + "\n";
    } catch (const RequestFailure& f) {
        return CommandResult{exitStatus(f.kind()), {}, std::string(f.what()) + "\n"};
    }
    return CommandResult{EXIT_OK, out.take(), notices};
}

}  // namespace tw
