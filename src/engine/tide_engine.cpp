#include "engine/tide_engine.h"

#include "engine/event_corrections.h"
#include "engine/high_low_search.h"
#include "engine/shared_search.h"

namespace tw {

EngineOutcome runTideEngine(const ProgramTables& tables, const PredictionRequest& request,
                            const SubstationRecord& station, StationTimeOffsets offsets,
                            const DataDirectory& data, EngineState& state, TideEventList& events,
                            const std::function<void()>& workingNotice,
                            const CompanionFiles* companions) {
    if (workingNotice) workingNotice();
    ReferenceFile failed = ReferenceFile::CONSTANTS;
    if (!prepareReference(tables, request, station.referenceStation, data, state, &failed,
                          companions))
        return EngineOutcome{false, station.referenceStation, failed};
    state.differences =
        stationDifferences(station, offsets.highWaterTimeOffset, offsets.lowWaterTimeOffset);
    const int accepted = findHighsAndLows(tables.cosineTable, state, events);
    finishEventList(request, events, accepted);
    return EngineOutcome{};
}

}  // namespace tw
