/*
 * Turns one request into station predictions. chooseStations resolves what the request names into
 * stations; the ForecastRun constructor then builds what their runs share (the sun and moon table,
 * companion files and datum index) and ties it together in runContext_. checkStations, run and
 * predictions all work from that one context. run hands each prediction over as it is made, while
 * predictions collects them and returns the lot.
 */
#include "forecast/forecast_run.h"

#include "forecast/catalogue_pointers.h"
#include "forecast/prediction_period.h"
#include "forecast/station_almanac.h"
#include "forecast/station_clock.h"
#include "forecast/station_pool.h"

namespace tw {

namespace {

// The moon's table and the phases serve every station; their periods start at different
// instants, so the table spans them all.
std::optional<SharedAlmanac> sharedAlmanac(const ForecastContext& context,
                                           const ForecastRequest& request,
                                           const std::vector<ChosenStation>& chosen) {
    if (!request.sun && !request.moon && !request.moonPhases) return std::nullopt;
    std::vector<PredictionPeriod> periods;
    for (const ChosenStation& c : chosen) {
        try {
            // A period that cannot be resolved throws here. Skipping that station keeps the table
            // available to the others, and leaves the failure to be raised in station order later.
            periods.push_back(
                resolvePeriod(request, StationClock(request.time, c.station, context.zones)));
        } catch (const RequestFailure&) {
            // The station's own run reports it.
        }
    }
    // Every station failed to resolve, so there is no span to build a table over.
    if (periods.empty()) return std::nullopt;
    // Built in place inside the optional, so no temporary SharedAlmanac has to be moved in.
    return std::optional<SharedAlmanac>(
        std::in_place, almanacSpan(periods),
        AlmanacChoice{request.sun, request.moon, request.moonPhases});
}

void throwFirstFailure(std::vector<StationRunResult>& runs) {
    for (StationRunResult& run : runs)
        if (run.failure) throw *run.failure;
}

}  // namespace

std::vector<ChosenStation> chooseStations(const ForecastContext& context,
                                          const StationChoice& choice) {
    try {
        if (context.catalogue) return chooseStations(*context.catalogue, context.data, choice);
        return chooseStations(context.data, context.tables, choice);
    } catch (const RequestFailure& f) {
        // Only an unknown station that was asked for by id can get a better message. Any other
        // failure, such as a position or name that matches nothing, goes on unchanged.
        if (f.kind() != FailureKind::NO_SUCH_STATION || choice.stationId.empty()) throw;
        if (std::optional<std::string> pointer =
                currentStationPointer(context.data, choice.stationId))
            failRequest(FailureKind::NO_SUCH_STATION, *pointer);
        throw;
    }
}

namespace {

// The index a run that asks for a datum reads heights from; none for the chart datum.
const DatumIndex* datumsOf(const ForecastContext& context, const ForecastRequest& request,
                           const std::optional<DatumIndex>& own) {
    // The result may point into own, so the caller must pass an optional that lives as long as the
    // pointer is used; the constructor passes its member ownDatums_.
    if (request.datum.empty()) return nullptr;
    return context.datums ? context.datums : own ? &*own : nullptr;
}

}  // namespace

// Members initialize in the order the class declares them, and the order matters: almanac_ reads
// chosen_ because the parameter has been moved from, and runContext_ takes pointers into almanac_,
// ownCompanions_ and ownDatums_. Those pointers are also why the class cannot be copied.
ForecastRun::ForecastRun(const ForecastContext& context, const ForecastRequest& request,
                         std::vector<ChosenStation> chosen)
    : request_(request),
      chosen_(std::move(chosen)),
      almanac_(sharedAlmanac(context, request, chosen_)),
      ownCompanions_(context.companions ? std::nullopt
                                        : std::optional<CompanionFiles>(context.data)),
      ownDatums_(context.datums ? std::nullopt : datumIndexFor(request.datum, context.data)),
      runContext_{context.tables,
                  context.data,
                  context.zones,
                  request,
                  almanac_ ? &*almanac_ : nullptr,
                  context.companions ? context.companions : &*ownCompanions_,
                  datumsOf(context, request, ownDatums_)},
      jobs_(request.jobs.value_or(defaultJobs())) {}

void ForecastRun::checkStations() const {
    if (auto failure = firstStationFailure(runContext_, chosen_, jobs_)) throw failure->second;
}

void ForecastRun::run(
    const std::function<void(size_t station, StationPrediction& prediction)>& deliver,
    const std::function<bool()>& mayRunAhead, const std::function<void(size_t done)>& progress) {
    std::vector<StationRunResult> runs = runStations(
        runContext_, chosen_, jobs_, progress,
        [&deliver](size_t i, StationRunResult& run) { deliver(i, *run.prediction); }, mayRunAhead);
    // The results are scanned in station order, not in the order they finished: if stations 2 and
    // 5 both hold a failure, station 2's is thrown.
    throwFirstFailure(runs);
}

std::vector<StationPrediction> ForecastRun::predictions(
    const std::function<void(size_t done)>& progress) {
    std::vector<StationRunResult> runs = runStations(runContext_, chosen_, jobs_, progress);
    // Must come before the loop below, which dereferences each prediction without testing it.
    throwFirstFailure(runs);
    std::vector<StationPrediction> out;
    out.reserve(runs.size());
    for (StationRunResult& run : runs) out.push_back(std::move(*run.prediction));
    return out;
}

}  // namespace tw
