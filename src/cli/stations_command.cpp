// `tidewatch stations`: the catalogue, to find the station that `predict` takes.
#include <memory>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/program_tables.h"
#include "reports/station_list_report.h"
#include "stations/station_search.h"

namespace tw {

CommandResult runStationsCommand(const DataDirectory& data, const StationsOptions& o) {
    const StationQuery query{o.subregionCode, o.search, o.country, o.near, o.withinKm, o.limit};
    try {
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
