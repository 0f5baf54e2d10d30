#pragma once
// The engine run the printout's listing and the graph are drawn from: the interactive
// program's own, from a start date in standard time, at most 31 days, in the chosen unit.
#include <memory>

#include "common/prediction_request.h"
#include "common/program_tables.h"
#include "common/tide_event_list.h"
#include "files/data_directory.h"
#include "forecast/forecast_request.h"
#include "stations/station_catalogue.h"

namespace tw {

struct PrintoutRun {
    PredictionRequest request;
    std::unique_ptr<TideEventList> events = std::make_unique<TideEventList>();
};

// Throws RequestFailure (damaged data) when the constants cannot be read.
PrintoutRun runPrintoutEngine(const ProgramTables& tables, const DataDirectory& data,
                              const CatalogueStation& station, date::local_days start, int days,
                              PredictUnits units);

}  // namespace tw
