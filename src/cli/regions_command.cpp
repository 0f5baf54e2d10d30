// `tidewatch regions`: the regions and subregions, to find a subregion's code.
#include <memory>

#include "cli/commands.h"
#include "cli/exit_status.h"
#include "common/program_tables.h"
#include "reports/region_report.h"
#include "stations/region_list.h"

namespace tw {

CommandResult runRegionsCommand(const DataDirectory& data, const RegionsOptions& o) {
    try {
        auto tables = std::make_unique<ProgramTables>();
        fillSubregionNameTable(*tables);
        const std::vector<RegionEntry> regions = listRegions(*tables, loadCatalogue(data, *tables));
        switch (o.format) {
            case OutputFormat::CSV:
                return CommandResult{EXIT_OK, writeRegionsCsv(regions), {}};
            case OutputFormat::JSON:
                return CommandResult{EXIT_OK, writeRegionsJson(regions), {}};
            default:
                break;
        }
        return CommandResult{EXIT_OK, writeRegionsText(regions), {}};
    } catch (const RequestFailure& f) {
        return CommandResult{exitStatus(f.kind()), {}, std::string(f.what()) + "\n"};
    }
}

}  // namespace tw
