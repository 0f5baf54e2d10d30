// `tidewatch stations`: the catalogue, to find the station that `predict` takes, or with
// --currents the current stations `currents` takes.
#include <memory>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/program_tables.h"
#include "reports/current_list_report.h"
#include "reports/station_list_report.h"
#include "stations/station_search.h"

namespace tw {

namespace {

CommandResult currentStations(const DataDirectory& data, const StationQuery& query,
                              OutputFormat format) {
    const std::vector<ChosenCurrent> rows = findCurrentStations(loadCurrentCatalogue(data), query);
    switch (format) {
        case OutputFormat::CSV:
            return CommandResult{EXIT_OK, writeCurrentListCsv(rows), {}};
        case OutputFormat::JSON:
            return CommandResult{EXIT_OK, writeCurrentListJson(rows), {}};
        default:
            break;
    }
    return CommandResult{EXIT_OK, writeCurrentListText(rows, query.near.has_value()), {}};
}

}  // namespace

CommandResult runStationsCommand(const DataDirectory& data, const StationsOptions& o) {
    const StationQuery query{o.subregionCode, o.search, o.near, o.withinKm, o.limit};
    try {
        if (o.currents) return currentStations(data, query, o.format);
        auto tables = std::make_unique<ProgramTables>();
        fillSubregionNameTable(*tables);
        const std::vector<ChosenStation> rows =
            findStations(loadCatalogueFor(data, *tables, query), query);
        switch (o.format) {
            case OutputFormat::CSV:
                return CommandResult{EXIT_OK, writeStationListCsv(rows), {}};
            case OutputFormat::JSON:
                return CommandResult{EXIT_OK, writeStationListJson(rows), {}};
            default:
                break;
        }
        return CommandResult{EXIT_OK, writeStationListText(rows, o.near.has_value()), {}};
    } catch (const RequestFailure& f) {
        return CommandResult{exitStatus(f.kind()), {}, std::string(f.what()) + "\n"};
    }
}

}  // namespace tw
