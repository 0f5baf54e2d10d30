#pragma once
// The current of one reference station's constants over a span: an engine run for each half
// month of the constants' standard time, its extremes joined where the runs meet as a tide's
// are, named by their sign, with the slack found between each two of opposite sign; and the
// harmonic sum between them.
#include <memory>
#include <vector>

#include "common/program_tables.h"
#include "engine/engine_state.h"
#include "forecast/current_event.h"
#include "forecast/kept_runs.h"
#include "forecast/prediction_period.h"
#include "forecast/zone_database.h"

namespace tw {

// The request the engine reads for one run of a current station's constants.
PredictionRequest currentRunRequest(const EngineChunk& chunk);

class CurrentTimeline {
  public:
    // The runs that give the events of span complete, and some beyond: half months of the
    // constants' own standard time, the clock their phases are on, so that every station on
    // them shares their events.
    static std::vector<EngineChunk> runsFor(const PredictionPeriod& span,
                                            const ReferenceConstants& constants,
                                            const ZoneDatabase& zones);

    // Throws RequestFailure (damaged data) when a run finds as many extremes as the engine's
    // list holds: constants that turn far more often than any station's.
    CurrentTimeline(const ProgramTables& tables, const ReferenceConstants& constants,
                    const std::vector<EngineChunk>& chunks);

    // Extremes and slacks in time order, from the first run's first complete instant to the
    // last run's last.
    const std::vector<CurrentEvent>& events() const { return events_; }
    Instant from() const { return runs_.front().chunk.from; }
    Instant to() const { return runs_.back().chunk.to; }

    // The harmonic sum in knots at t (a whole minute within [from, to)), with the constants of
    // the run t belongs to.
    float knotsAt(Instant t);

  private:
    const ProgramTables& tables_;
    std::vector<KeptRun> runs_;
    std::vector<CurrentEvent> events_;
};

}  // namespace tw
