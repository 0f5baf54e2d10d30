#pragma once
// The engine's state of each run of a timeline, kept so that the harmonic sum can be asked
// between the events.
#include <memory>
#include <vector>

#include "engine/engine_state.h"
#include "forecast/prediction_period.h"

namespace tw {

struct KeptRun {
    EngineChunk chunk;
    std::unique_ptr<EngineState> state;  // null where the timeline keeps no states
};

// The harmonic sum at t (a whole minute within the runs' span), with the state of the run t
// belongs to: the last that starts at or before it.
float harmonicSumAt(const CosineTable& table, std::vector<KeptRun>& runs, Instant t);

}  // namespace tw
