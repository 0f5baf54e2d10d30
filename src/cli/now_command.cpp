// `tidewatch now`: the tide, or the current at a current station, at a moment at the stations
// named.
#include <memory>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/program_tables.h"
#include "forecast/zone_database.h"
#include "reports/current_now_report.h"
#include "reports/now_report.h"
#include "stations/current_choice.h"

namespace tw {

namespace {

// Chosen among the current stations, or an id that is one's.
bool atCurrentStation(const DataDirectory& data, const NowOptions& o) {
    if (o.currents) return true;
    if (o.station.stationId.empty()) return false;
    const CurrentIndexRead read = readCurrentIndex(data);
    return read.catalogue && findCurrentStation(*read.catalogue, o.station.stationId);
}

CommandResult failed(const RequestFailure& f) {
    return CommandResult{exitStatus(f.kind()), {}, std::string(f.what()) + "\n"};
}

}  // namespace

CommandResult runNowCommand(const DataDirectory& data, const NowOptions& o) {
    const ZoneDatabase zones(o.time == TimeScale::LOCAL);
    auto tables = std::make_unique<ProgramTables>();
    fillSubregionNameTable(*tables);
    buildProgramTables(*tables);
    StringSink out;
    std::string notices;
    try {
        if (atCurrentStation(data, o)) {
            if (o.unitsGiven && !o.speedUnits)
                failRequest(FailureKind::BAD_REQUEST,
                            "--units ft and m are a tide station's; a current station's are kn, "
                            "cm/s or m/s");
            const CurrentContext context{*tables, data, zones};
            const CurrentNowRequest request{
                o.station, o.at, o.time, o.speedUnits.value_or(SpeedUnit::KNOTS), o.sun, o.moon};
            for (const std::string& line : runCurrentNowReport(context, request, o.format, out))
                notices += line + "\n";
            return CommandResult{EXIT_OK, out.take(), notices};
        }
        if (o.speedUnits)
            failRequest(FailureKind::BAD_REQUEST,
                        std::string("--units ") + speedUnitName(*o.speedUnits) +
                            " is a current station's; " + o.station.stationId +
                            " is not a current station");
        const ForecastContext context{*tables, data, zones};
        const NowRequest request{o.station, o.at, o.time, o.units, o.datum, o.sun, o.moon};
        for (const std::string& line : runNowReport(context, request, o.format, out))
            notices += line + "\n";
    } catch (const RequestFailure& f) {
        return failed(f);
    }
    return CommandResult{EXIT_OK, out.take(), notices};
}

}  // namespace tw
