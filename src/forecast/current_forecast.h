#pragma once
// One request's current predictions: its stations chosen, the sun and moon tables they share,
// the check that none can fail, and the stations' runs on the workers.
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "almanac/shared_almanac.h"
#include "common/program_tables.h"
#include "files/data_directory.h"
#include "forecast/current_request.h"
#include "forecast/current_run.h"
#include "forecast/zone_database.h"
#include "stations/current_choice.h"

namespace tw {

// What every current request reads, loaded once and shared by requests that run at once.
struct CurrentContext {
    const ProgramTables& tables;  // built
    const DataDirectory& data;
    const ZoneDatabase& zones;
    // The current catalogue, loaded once; without it each request reads the index.
    const CurrentCatalogue* catalogue = nullptr;
};

// The stations a request names. Throws RequestFailure; an id of a tide station is named as one.
std::vector<ChosenCurrent> chooseCurrents(const CurrentContext& context,
                                          const StationChoice& choice);

class CurrentForecastRun {
  public:
    // The request and the context must outlive the run.
    CurrentForecastRun(const CurrentContext& context, const CurrentRequest& request,
                       std::vector<ChosenCurrent> chosen);
    CurrentForecastRun(const CurrentForecastRun&) = delete;
    CurrentForecastRun& operator=(const CurrentForecastRun&) = delete;

    const std::vector<ChosenCurrent>& stations() const { return chosen_; }
    const CurrentRequest& request() const { return request_; }
    int jobs() const { return jobs_; }

    // Throws the RequestFailure of the first station, in order, whose run would fail; found
    // without running the engine.
    void checkStations() const;

    // Each station's prediction to deliver, on the worker that made it, as soon as it is made
    // (station is its place in stations()); see runInOrder for mayRunAhead and progress. Throws
    // the RequestFailure of the first station that failed; the stations after it are not run.
    void run(const std::function<void(size_t station, CurrentPrediction& prediction)>& deliver,
             const std::function<bool()>& mayRunAhead = {},
             const std::function<void(size_t done)>& progress = {});

    // Every station's prediction, in order.
    std::vector<CurrentPrediction> predictions(
        const std::function<void(size_t done)>& progress = {});

  private:
    const CurrentRequest& request_;
    std::vector<ChosenCurrent> chosen_;
    std::optional<SharedAlmanac> almanac_;
    CurrentRunContext runContext_;
    int jobs_;
};

}  // namespace tw
