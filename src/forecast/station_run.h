#pragma once
// One station's whole prediction: period, engine runs, joined events or water levels. It reads
// only what it is given and keeps its working state to itself, so that several stations can
// run at once, each in a thread of its own.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "almanac/shared_almanac.h"
#include "common/program_tables.h"
#include "common/request_failure.h"
#include "engine/extra_constituents.h"
#include "files/data_directory.h"
#include "forecast/forecast_request.h"
#include "forecast/height_datum.h"
#include "forecast/prediction_period.h"
#include "forecast/station_clock.h"
#include "forecast/station_prediction.h"
#include "forecast/zone_database.h"
#include "stations/station_catalogue.h"

namespace tw {

class ReferenceReuse;

// What every station of a request reads: loaded once, never written.
struct StationRunContext {
    const ProgramTables& tables;
    const DataDirectory& data;
    const ZoneDatabase& zones;
    const ForecastRequest& request;
    // With sun or moon: made once for the request, covering every station's period.
    const SharedAlmanac* almanac = nullptr;
    // Which reference stations have a companion file, listed once for the request.
    const CompanionFiles* companions = nullptr;
    // With a datum other than the chart datum: the datum index, read once for the request.
    const DatumIndex* datums = nullptr;
};

struct StationRunResult {
    std::optional<StationPrediction> prediction;
    std::optional<RequestFailure> failure;  // when there is no prediction
};

// reuse, when given, shares the work of the stations of one reference station.
StationRunResult runStation(const StationRunContext& context, const CatalogueStation& station,
                            std::optional<double> distanceKm = std::nullopt,
                            ReferenceReuse* reuse = nullptr);

// What a station's run settles before its engine runs: the checks of the request against the
// station, its clock, its period and the engine's runs. Throws RequestFailure as runStation
// reports it.
struct StationPlan {
    StationClock clock;
    PredictionPeriod period;
    std::vector<EngineChunk> chunks;
    PredictUnits units;
    HeightDatum datum;
};
StationPlan planStation(const ForecastRequest& request, const CatalogueStation& station,
                        const ZoneDatabase& zones, const DatumIndex* datums);

// The failure that runStation would end in, found without running the engine: the plan, then
// whether the reference station's files can be read (unreadableFile, given the stem, which may
// remember its answers). Empty when the run can only succeed.
std::optional<RequestFailure> stationFailure(
    const StationRunContext& context, const CatalogueStation& station,
    const std::function<std::optional<ReferenceFile>(const std::string& stem)>& unreadableFile);

// The file of the reference station of that stem that its engine run could not read: the
// constants, or their companion where the station has one. Empty when both can be read.
std::optional<ReferenceFile> unreadableReferenceFile(const DataDirectory& data,
                                                     const std::string& stem,
                                                     const CompanionFiles* companions = nullptr);

// Whether the runs keep the engine's states after their searches: the water levels and marks
// evaluate the curve between the events.
bool keepsEngineStates(const ForecastRequest& request);

// The water levels every step of the period. Empty where the curve is not known.
std::vector<PredictionEvent> waterLevels(WaterLevelCurve& curve, const PredictionPeriod& period,
                                         int stepMinutes);
// The same with the period's end as the last, so that a drawn curve reaches it.
std::vector<PredictionEvent> curveLevels(WaterLevelCurve& curve, const PredictionPeriod& period,
                                         int stepMinutes);

}  // namespace tw
