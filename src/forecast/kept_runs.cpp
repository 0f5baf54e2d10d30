/*
 * Gives the harmonic sum at an instant by picking the kept run it falls in and evaluating that
 * run's engine state.
 */
#include "forecast/kept_runs.h"

#include "engine/harmonic_sum.h"

namespace tw {

float harmonicSumAt(const CosineTable& table, std::vector<KeptRun>& runs, Instant t) {
    KeptRun* run = &runs.front();
    // No early exit: the last match wins, so runs must be in start order and not empty.
    for (KeptRun& r : runs)
        if (t >= r.chunk.from) run = &r;
    // Minutes count from the chunk's origin, not from its start.
    const auto minute = static_cast<int32_t>((t - run->chunk.origin).count());
    return heightAtMinute(table, *run->state, minute, EvaluationMode::ABSOLUTE);
}

}  // namespace tw
