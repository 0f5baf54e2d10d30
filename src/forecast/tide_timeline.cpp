/*
 * Gets a station's highs and lows from the tide engine in chunks and joins them into one list in
 * time order. For each chunk the constructor calls runStationEngine, which runs the engine or
 * takes a shared search from ReferenceReuse, and runEvents turns the numbered slots into instants.
 * joinChunkEvents then mends the seams between neighbouring chunks. The engine works in feet, with
 * a second pass for metres, and the states kept from the runs serve harmonicFeetAt later.
 */
#include "forecast/tide_timeline.h"

#include <cmath>

#include "common/request_failure.h"
#include "common/safe_text.h"
#include "engine/event_corrections.h"
#include "engine/extra_constituents.h"
#include "engine/harmonic_constants.h"
#include "engine/shared_search.h"
#include "engine/tide_engine.h"
#include "forecast/reference_reuse.h"

namespace tw {

namespace {

// The engine's slots count from 1, and its minutes from chunk.origin. Events outside completeFrom
// up to, but not including, completeTo are dropped.
std::vector<PredictionEvent> runEvents(const EngineChunk& chunk, const TideEventList& feet,
                                       const TideEventList* metres) {
    std::vector<PredictionEvent> out;
    for (int i = 1; i <= feet.eventCount; ++i) {
        const auto slot = static_cast<size_t>(i);
        PredictionEvent e;
        e.type = feet.kind[slot] == ExtremumKind::HIGH ? EventType::HIGH : EventType::LOW;
        const auto minute = static_cast<long>(std::nearbyint(feet.eventMinute[slot]));
        e.instant = chunk.origin + std::chrono::minutes(minute);
        if (e.instant < chunk.completeFrom || e.instant >= chunk.completeTo) continue;
        e.timeKnown = !feet.timeUnknown[slot];
        // A missing height leaves feet and tenths at their defaults. Otherwise feet is in feet
        // whatever the station's unit, and only tenths comes from the metre list, whose slots
        // match because it began as a copy.
        if (feet.eventHeight[slot] != MISSING_HEIGHT) {
            e.feet = feet.eventHeight[slot];
            e.tenths = (metres ? *metres : feet).events[slot].height;
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace

// Each run gives its events from chunk.from up to chunk.to, but the first run has no lower bound
// and the last no upper one. The events of a run must be in time order, as the scans stop at the
// first one that is past a bound.
std::vector<PredictionEvent> joinChunkEvents(const std::vector<ChunkEvents>& runs) {
    std::vector<PredictionEvent> joined;
    for (size_t r = 0; r < runs.size(); ++r) {
        const ChunkEvents& run = runs[r];
        const Instant from = r == 0 ? Instant::min() : run.chunk.from;
        const Instant to = r + 1 == runs.size() ? Instant::max() : run.chunk.to;
        size_t first = 0;
        while (first < run.events.size() && run.events[first].instant < from) ++first;
        // Highs and lows alternate, so two of a kind at a seam mean that the runs timed an event
        // differently. Take a seam at 12:00. A low put at 12:00 by the earlier run and 11:59 by
        // the later is in neither share, and is added from the earlier run. A high put at 11:59 by
        // the earlier and 12:00 by the later is in both, and the second is skipped.
        if (r > 0 && !joined.empty() && first < run.events.size() &&
            joined.back().type == run.events[first].type) {
            // The earlier run's next event: the one missed at the join, or else one after the
            // event that both runs found.
            const std::vector<PredictionEvent>& before = runs[r - 1].events;
            const Instant last = joined.back().instant;
            size_t next = 0;
            while (next < before.size() && before[next].instant <= last) ++next;
            if (next < before.size() && before[next].instant < run.events[first].instant &&
                before[next].type != joined.back().type)
                joined.push_back(before[next]);
            else
                ++first;
        }
        for (size_t i = first; i < run.events.size() && run.events[i].instant < to; ++i)
            joined.push_back(run.events[i]);
    }
    return joined;
}

// The two characters of subregionCode become region and subregion: "A2" gives "A" and "2". The
// code must not be empty, as substr(1, 1) would throw. The unit is feet for every station; the
// constructor makes metres afterwards.
PredictionRequest engineRequest(const CatalogueStation& station, CalendarDate start, int16_t days) {
    PredictionRequest r;
    r.startMonth = start.month;
    r.startDay = start.day;
    r.startYear = start.year;
    r.numberOfDays = days;
    r.unitChoice = UnitChoice::FEET;
    r.unitLabel = "ft";
    r.unitFactor = 1.0f;
    r.regionText = station.subregionCode.substr(0, 1);
    r.subregionText = station.subregionCode.substr(1, 1);
    r.subregionCode = station.subregionCode;
    r.stationId = static_cast<int16_t>(station.slot);
    r.stationName = station.record.name;
    return r;
}

// Used by the check before the runs as well as by the runs themselves, so that both word the
// failure alike.
void failUnreadableConstants(const CatalogueStation& station, const std::string& stem,
                             ReferenceFile file) {
    const std::string what =
        file == ReferenceFile::CONSTANTS
            ? "the harmonic constants " + messagePath(harmonicFileName(displayText(stem)))
            : "the extra constituents " + messagePath(extraConstituentsFileName(displayText(stem)));
    failRequest(FailureKind::DAMAGED_DATA, "cannot read " + what + " of station " +
                                               station.label() + " (" + station.name + ")");
}

void runStationEngine(const ProgramTables& tables, const DataDirectory& data,
                      const CatalogueStation& station, const PredictionRequest& request,
                      EngineState& state, TideEventList& events, ReferenceReuse* reuse,
                      const CompanionFiles* companions) {
    const SubstationRecord& r = station.record;
    const StationTimeOffsets offsets{
        timeOffsetMinutes(r.highWaterTimeHours, r.highWaterTimeMinutes),
        timeOffsetMinutes(r.lowWaterTimeHours, r.lowWaterTimeMinutes)};
    if (!reuse) {
        const EngineOutcome outcome =
            runTideEngine(tables, request, r, offsets, data, state, events, {}, companions);
        if (!outcome.ok) failUnreadableConstants(station, outcome.failedStem, outcome.failedFile);
        return;
    }
    ReferenceFile failed = ReferenceFile::CONSTANTS;
    // The search belongs to the reference station; stationEventList then makes this station's own
    // list from it with its offsets. A null search leaves the unreadable file in failed.
    const ReferenceReuse::Search* search =
        reuse->search(tables, data, r.referenceStation, request, offsets, failed);
    if (!search) failUnreadableConstants(station, r.referenceStation, failed);
    stationEventList(request, r, offsets, *search->events, search->found, events);
    // The state is copied, so that stations sharing a search do not write to each other's. The
    // differences must be set after the copy, which would otherwise overwrite them with those of
    // the shared state.
    if (search->state) state = *search->state;
    state.differences =
        stationDifferences(r, offsets.highWaterTimeOffset, offsets.lowWaterTimeOffset);
}

TideTimeline::TideTimeline(const ProgramTables& tables, const DataDirectory& data,
                           const CatalogueStation& station, const std::vector<EngineChunk>& chunks,
                           PredictUnits units, bool keepStates, ReferenceReuse* reuse,
                           const CompanionFiles* companions)
    : tables_(tables) {
    // One list serves all the runs, so runEvents has to read it before the next chunk overwrites
    // it.
    auto events = std::make_unique<TideEventList>();
    // Without kept states every run leaves its state in the one scratch state.
    auto scratch = keepStates ? nullptr : std::make_unique<EngineState>();
    std::unique_ptr<TideEventList> metres;
    std::vector<ChunkEvents> perRun;
    for (const EngineChunk& chunk : chunks) {
        PredictionRequest request = engineRequest(station, chunk.start, chunk.days);
        request.constituentRows = ConstituentRows::ALL;
        request.quadrantOfQ = QuadrantOfQ::P_QUADRANT;
        // A kept state belongs to its chunk and moves into runs_ with it. Without keepStates the
        // entries in runs_ have a null state, so the curve cannot be evaluated from them.
        auto state = keepStates ? std::make_unique<EngineState>() : nullptr;
        runStationEngine(tables, data, station, request, state ? *state : *scratch, *events, reuse,
                         companions);
        if (units == PredictUnits::METRES) {
            // The tables' metres: the engine's own conversion and rounding of these events.
            metres = std::make_unique<TideEventList>(*events);
            PredictionRequest inMetres = request;
            inMetres.unitChoice = UnitChoice::METRES;
            inMetres.unitLabel = "mtr";
            inMetres.unitFactor = METRES_PER_FOOT;
            // This works on the copy, as runEvents still needs the heights in feet from events.
            finishEventList(inMetres, *metres, events->eventCount);
        }
        perRun.push_back(ChunkEvents{chunk, runEvents(chunk, *events, metres.get())});
        runs_.push_back(KeptRun{chunk, std::move(state)});
    }
    // The join waits for the last run, because only the last may keep its events without an upper
    // bound.
    events_ = joinChunkEvents(perRun);
}

// Needs a timeline made with keepStates, as the sum is taken from the states in runs_. The result
// is in feet, also where the station's unit is metres.
float TideTimeline::harmonicFeetAt(Instant t) {
    return harmonicSumAt(tables_.cosineTable, runs_, t);
}

}  // namespace tw
