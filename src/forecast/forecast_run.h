#pragma once
// One request's predictions: its stations chosen, the sun and moon tables they share, the
// check that none can fail, and the stations' runs on the workers.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "almanac/shared_almanac.h"
#include "common/program_tables.h"
#include "files/data_directory.h"
#include "forecast/forecast_request.h"
#include "forecast/height_datum.h"
#include "forecast/station_prediction.h"
#include "forecast/station_run.h"
#include "forecast/zone_database.h"
#include "stations/station_catalogue.h"
#include "stations/station_choice.h"

namespace tw {

// What every request reads, loaded once and shared by requests that run at the same time.
struct ForecastContext {
    const ProgramTables& tables;  // built and with the subregion names
    const DataDirectory& data;
    const ZoneDatabase& zones;
    // The whole catalogue, loaded once; without it each request reads what it names.
    const Catalogue* catalogue = nullptr;
    // The data directory's companion files, listed once; without them each run lists them.
    const CompanionFiles* companions = nullptr;
    // The datum index, read once; without it a run that asks for a datum reads it.
    const DatumIndex* datums = nullptr;
};

// The stations a request names. Throws RequestFailure.
std::vector<ChosenStation> chooseStations(const ForecastContext& context,
                                          const StationChoice& choice);

class ForecastRun {
  public:
    // The request and the context must outlive the run.
    ForecastRun(const ForecastContext& context, const ForecastRequest& request,
                std::vector<ChosenStation> chosen);
    ForecastRun(const ForecastRun&) = delete;
    ForecastRun& operator=(const ForecastRun&) = delete;

    const std::vector<ChosenStation>& stations() const { return chosen_; }
    const ForecastRequest& request() const { return request_; }
    int jobs() const { return jobs_; }
    // The datum index the request reads; nullptr for the chart datum.
    const DatumIndex* datums() const { return runContext_.datums; }

    // Throws the RequestFailure of the first station, in order, whose run would fail; found
    // without running the engine.
    void checkStations() const;

    // Each station's prediction to deliver, on the worker that made it, as soon as it is made
    // (from any thread; station is its place in stations()). mayRunAhead, when given, lets the
    // workers start stations further ahead of a long one (see runStations); progress, when
    // given, is called now and then from this thread with the stations done. Throws the
    // RequestFailure of the first station that failed; the stations after it are not run.
    void run(const std::function<void(size_t station, StationPrediction& prediction)>& deliver,
             const std::function<bool()>& mayRunAhead = {},
             const std::function<void(size_t done)>& progress = {});

    // Every station's prediction, in order.
    std::vector<StationPrediction> predictions(
        const std::function<void(size_t done)>& progress = {});

  private:
    const ForecastRequest& request_;
    std::vector<ChosenStation> chosen_;
    std::optional<SharedAlmanac> almanac_;
    std::optional<CompanionFiles> ownCompanions_;  // when the context holds none
    std::optional<DatumIndex> ownDatums_;          // when the context holds none
    StationRunContext runContext_;
    int jobs_;
};

}  // namespace tw
