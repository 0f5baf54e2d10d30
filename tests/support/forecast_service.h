#pragma once
// The prediction service in-process on a data directory: what every request reads, loaded
// once, and a request run into a buffer.
#include <memory>
#include <string>

#include "common/program_tables.h"
#include "files/data_directory.h"
#include "forecast/zone_database.h"
#include "reports/report_run.h"

namespace tw::test {

struct ForecastService {
    explicit ForecastService(const std::string& dir);
    DataDirectory data;
    ZoneDatabase zones{true};
    std::unique_ptr<ProgramTables> tables = std::make_unique<ProgramTables>();
    ForecastContext context() const { return ForecastContext{*tables, data, zones}; }
};

struct ReportOutcome {
    std::string bytes;  // to the sink, or the graph where one is drawn (as --graph - gives it)
    int status = 0;     // as the command line gives it for a failure's kind
    std::string error;
};
ReportOutcome runReportInto(const ForecastContext& context, const ReportRequest& request);

TimeChoice dayChoice(int year, unsigned month, unsigned day);

}  // namespace tw::test
