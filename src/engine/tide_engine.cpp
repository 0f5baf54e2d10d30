#include "engine/tide_engine.h"

#include "engine/astronomical_arguments.h"
#include "engine/constituent_arguments.h"
#include "engine/day_count.h"
#include "engine/event_corrections.h"
#include "engine/harmonic_constants.h"
#include "engine/harmonic_sum.h"
#include "engine/high_low_search.h"

namespace tw {

EngineOutcome runTideEngine(const ProgramTables& tables, const PredictionRequest& request,
                            const SubstationRecord& station, StationTimeOffsets offsets,
                            const DataDirectory& data, EngineState& state, TideEventList& events,
                            const std::function<void()>& workingNotice) {
    if (workingNotice) workingNotice();
    state.argumentDate = argumentDate(tables, request);
    state.dayCount = dayCount(state.argumentDate);
    state.astronomy = computeAstronomicalArguments(state.dayCount);
    state.constituents = computeConstituentArguments(state.astronomy);
    if (!loadHarmonicConstants(data, station.referenceStation, state.constants))
        return EngineOutcome{false, station.referenceStation};
    buildActiveConstituents(state.constants, state.constituents, tables, state.active);
    state.differences =
        stationDifferences(station, offsets.highWaterTimeOffset, offsets.lowWaterTimeOffset);
    buildHourlySeries(tables.cosineTable, request.numberOfDays, state);
    const int accepted = findHighsAndLows(tables.cosineTable, state, events);
    finishEventList(request, events, accepted);
    return EngineOutcome{};
}

}  // namespace tw
