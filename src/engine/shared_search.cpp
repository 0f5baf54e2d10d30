#include "engine/shared_search.h"

#include "engine/astronomical_arguments.h"
#include "engine/constituent_arguments.h"
#include "engine/day_count.h"
#include "engine/event_corrections.h"
#include "engine/extra_constituents.h"
#include "engine/harmonic_constants.h"
#include "engine/harmonic_sum.h"
#include "engine/high_low_search.h"

namespace tw {

bool prepareReference(const ProgramTables& tables, const PredictionRequest& request,
                      const std::string& referenceStem, const DataDirectory& data,
                      EngineState& state, ReferenceFile* failed, const CompanionFiles* companions) {
    state.argumentDate = argumentDate(tables, request);
    state.dayCount = dayCount(state.argumentDate);
    state.astronomy = computeAstronomicalArguments(state.dayCount, request.quadrantOfQ);
    state.constituents = computeConstituentArguments(state.astronomy);
    const auto fail = [failed](ReferenceFile file) {
        if (failed) *failed = file;
        return false;
    };
    if (!loadHarmonicConstants(data, referenceStem, state.constants))
        return fail(ReferenceFile::CONSTANTS);
    if (request.constituentRows == ConstituentRows::ALL &&
        loadExtraConstituents(data, referenceStem, state.constants, companions) ==
            ExtraConstituentsRead::DAMAGED)
        return fail(ReferenceFile::EXTRA_CONSTITUENTS);
    buildActiveConstituents(state.constants, state.constituents, tables, state.active);
    buildHourlySeries(tables.cosineTable, request.numberOfDays, state);
    return true;
}

int searchForTimeOffsets(const ProgramTables& tables, EngineState& state,
                         StationTimeOffsets offsets, TideEventList& searched) {
    // Ratio 100 and difference 0 store each height as found: 100 x h is exact in double, and
    // so is its quotient by 100.
    state.differences = StationDifferences{};
    state.differences.highWaterTimeOffset = offsets.highWaterTimeOffset;
    state.differences.lowWaterTimeOffset = offsets.lowWaterTimeOffset;
    return findHighsAndLows(tables.cosineTable, state, searched);
}

void stationEventList(const PredictionRequest& request, const SubstationRecord& station,
                      StationTimeOffsets offsets, const TideEventList& searched, int found,
                      TideEventList& events) {
    const StationDifferences differences =
        stationDifferences(station, offsets.highWaterTimeOffset, offsets.lowWaterTimeOffset);
    for (int i = 1; i <= found; ++i) {
        const auto slot = static_cast<size_t>(i);
        events.kind[slot] = searched.kind[slot];
        events.eventMinute[slot] = searched.eventMinute[slot];
        events.timeUnknown[slot] = searched.timeUnknown[slot];
        events.eventHeight[slot] =
            correctedHeight(differences, searched.kind[slot], searched.eventHeight[slot]);
    }
    finishEventList(request, events, found);
}

}  // namespace tw
