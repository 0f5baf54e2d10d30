#include "forecast/current_timeline.h"

#include <algorithm>
#include <cmath>

#include "almanac/mark_crossings.h"
#include "common/request_failure.h"
#include "engine/current_constants.h"
#include "engine/shared_search.h"
#include "forecast/tide_timeline.h"

namespace tw {

namespace {

using std::chrono::minutes;

// The run's maxima and minima as highs and lows, so that runs join as a tide's do.
std::vector<PredictionEvent> runExtremes(const EngineChunk& chunk, const TideEventList& found,
                                         int count) {
    std::vector<PredictionEvent> out;
    for (int i = 1; i <= count; ++i) {
        const auto slot = static_cast<size_t>(i);
        PredictionEvent e;
        e.type = found.kind[slot] == ExtremumKind::HIGH ? EventType::HIGH : EventType::LOW;
        const auto minute = static_cast<long>(std::nearbyint(found.eventMinute[slot]));
        e.instant = chunk.origin + minutes(minute);
        if (e.instant < chunk.completeFrom || e.instant >= chunk.completeTo) continue;
        e.feet = found.eventHeight[slot];
        out.push_back(e);
    }
    return out;
}

// The side of slack a speed lies on, as the crossings of a mark count it: zero is the ebb's.
bool flooding(double knots) {
    return knots > 0.0;
}

EventType extremumType(const PredictionEvent& e) {
    if (e.type == EventType::HIGH)
        return flooding(*e.feet) ? EventType::MAX_FLOOD : EventType::MIN_EBB;
    return flooding(*e.feet) ? EventType::MIN_FLOOD : EventType::MAX_EBB;
}

}  // namespace

PredictionRequest currentRunRequest(const EngineChunk& chunk) {
    PredictionRequest r;
    r.startMonth = chunk.start.month;
    r.startDay = chunk.start.day;
    r.startYear = chunk.start.year;
    r.numberOfDays = chunk.days;
    // As every output of the command line reads M1: its angle Q in the quadrant of P.
    r.quadrantOfQ = QuadrantOfQ::P_QUADRANT;
    return r;
}

std::vector<EngineChunk> CurrentTimeline::runsFor(const PredictionPeriod& span,
                                                  const ReferenceConstants& constants,
                                                  const ZoneDatabase& zones) {
    const StationClock clock(TimeScale::STANDARD, std::string(),
                             minutes(constants.secondHeaderValue), std::string(), zones);
    return planEngineChunks(span, clock, runMargins(SubstationRecord{}), RunLength::HALF_MONTH);
}

CurrentTimeline::CurrentTimeline(const ProgramTables& tables, const ReferenceConstants& constants,
                                 const std::vector<EngineChunk>& chunks)
    : tables_(tables) {
    auto found = std::make_unique<TideEventList>();
    std::vector<ChunkEvents> perRun;
    for (const EngineChunk& chunk : chunks) {
        auto state = std::make_unique<EngineState>();
        const PredictionRequest request = currentRunRequest(chunk);
        prepareCurrentRun(tables, request, constants, *state);
        const int count = searchForTimeOffsets(tables, *state, StationTimeOffsets{}, *found);
        // The search finds the extremes in time order, and past the run's span where an hour
        // of equal heights holds it in its hour; a full list ends where its last extremum is,
        // which must lie beyond the events the run owns.
        if (count >= MAX_EVENTS) {
            const auto last = static_cast<long>(std::nearbyint(found->eventMinute[MAX_EVENTS]));
            if (chunk.origin + minutes(last) < chunk.completeTo)
                failRequest(FailureKind::DAMAGED_DATA,
                            "the current turns more than " + std::to_string(MAX_EVENTS) +
                                " times in " + std::to_string(chunk.days + 3) +
                                " days, more than the engine follows");
        }
        perRun.push_back(ChunkEvents{chunk, runExtremes(chunk, *found, count)});
        runs_.push_back(KeptRun{chunk, std::move(state)});
    }
    const std::vector<PredictionEvent> extremes = joinChunkEvents(perRun);
    // The curve only rises or falls between its extremes: between two on opposite sides of
    // slack it crosses zero once. The slack goes between them even where it falls on the
    // minute of one of them.
    auto knots = [this](UtcTime t) {
        return static_cast<double>(knotsAt(date::floor<minutes>(t)));
    };
    for (size_t i = 0; i < extremes.size(); ++i) {
        const PredictionEvent& e = extremes[i];
        if (i > 0) {
            const std::vector<UtcTime> ends{extremes[i - 1].instant, e.instant};
            for (const AlmanacEvent& a : markCrossings(knots, 0.0, ends))
                events_.push_back(CurrentEvent{a.kind == EventType::MARK_RISING
                                                   ? EventType::SLACK_BEFORE_FLOOD
                                                   : EventType::SLACK_BEFORE_EBB,
                                               date::floor<minutes>(a.time), 0.0});
        }
        events_.push_back(CurrentEvent{extremumType(e), e.instant, *e.feet});
    }
}

float CurrentTimeline::knotsAt(Instant t) {
    return harmonicSumAt(tables_.cosineTable, runs_, t);
}

}  // namespace tw
