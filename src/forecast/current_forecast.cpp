#include "forecast/current_forecast.h"

#include <map>

#include "engine/current_constants.h"
#include "forecast/catalogue_pointers.h"
#include "forecast/ordered_runs.h"
#include "forecast/station_almanac.h"
#include "forecast/station_pool.h"

namespace tw {

namespace {

// The moon's table and the phases serve every station; their periods start at different
// instants, so the table spans them all.
std::optional<SharedAlmanac> sharedAlmanac(const CurrentContext& context,
                                           const CurrentRequest& request,
                                           const std::vector<ChosenCurrent>& chosen) {
    if (!request.sun && !request.moon) return std::nullopt;
    std::vector<PredictionPeriod> periods;
    for (const ChosenCurrent& c : chosen) {
        try {
            periods.push_back(resolvePeriod(periodRequest(request),
                                            StationClock(request.time, c.station, context.zones)));
        } catch (const RequestFailure&) {
            // The station's own run reports it.
        }
    }
    if (periods.empty()) return std::nullopt;
    return std::optional<SharedAlmanac>(std::in_place, almanacSpan(periods),
                                        AlmanacChoice{request.sun, request.moon, false});
}

}  // namespace

std::vector<ChosenCurrent> chooseCurrents(const CurrentContext& context,
                                          const StationChoice& choice) {
    try {
        if (context.catalogue) return chooseCurrentStations(*context.catalogue, choice);
        return chooseCurrentStations(loadCurrentCatalogue(context.data), choice);
    } catch (const RequestFailure& f) {
        if (f.kind() != FailureKind::NO_SUCH_STATION || choice.stationId.empty()) throw;
        if (std::optional<std::string> pointer = tideStationPointer(context.data, choice.stationId))
            failRequest(FailureKind::NO_SUCH_STATION, *pointer);
        throw;
    }
}

CurrentForecastRun::CurrentForecastRun(const CurrentContext& context, const CurrentRequest& request,
                                       std::vector<ChosenCurrent> chosen)
    : request_(request),
      chosen_(std::move(chosen)),
      almanac_(sharedAlmanac(context, request, chosen_)),
      runContext_{context.tables, context.data, context.zones, request,
                  almanac_ ? &*almanac_ : nullptr},
      jobs_(request.jobs.value_or(defaultJobs())) {}

void CurrentForecastRun::checkStations() const {
    // A constants file is read once, however many stations share it.
    std::map<std::string, bool> readable;
    const auto constantsReadable = [&](const std::string& stem) {
        if (const auto at = readable.find(stem); at != readable.end()) return at->second;
        ReferenceConstants constants;
        const bool ok = loadCurrentConstants(runContext_.data, stem, constants);
        readable.emplace(stem, ok);
        return ok;
    };
    for (const ChosenCurrent& c : chosen_)
        if (std::optional<RequestFailure> failure =
                currentStationFailure(runContext_, c.station, constantsReadable))
            throw *failure;
}

void CurrentForecastRun::run(
    const std::function<void(size_t station, CurrentPrediction& prediction)>& deliver,
    const std::function<bool()>& mayRunAhead, const std::function<void(size_t done)>& progress) {
    std::vector<std::optional<RequestFailure>> failures(chosen_.size());
    const size_t failed = runInOrder(
        chosen_.size(), jobs_,
        [&](size_t i) {
            CurrentRunResult result = runCurrentStation(runContext_, chosen_[i]);
            if (!result.prediction) {
                failures[i] = std::move(result.failure);
                return false;
            }
            deliver(i, *result.prediction);
            return true;
        },
        {}, progress, mayRunAhead);
    if (failed < chosen_.size()) throw *failures[failed];
}

std::vector<CurrentPrediction> CurrentForecastRun::predictions(
    const std::function<void(size_t done)>& progress) {
    std::vector<std::optional<CurrentPrediction>> made(chosen_.size());
    run([&made](size_t i, CurrentPrediction& p) { made[i] = std::move(p); }, {}, progress);
    std::vector<CurrentPrediction> out;
    out.reserve(made.size());
    for (std::optional<CurrentPrediction>& p : made) out.push_back(std::move(*p));
    return out;
}

}  // namespace tw
