#pragma once
// Every chosen station's run on a pool of worker threads, each run with state of its own; the
// results come back in the order of the stations, as a run one after another gives them.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/request_failure.h"
#include "forecast/station_run.h"
#include "stations/station_choice.h"

namespace tw {

// One worker a core; at least one.
int defaultJobs();

// The first station, in order, whose run would fail (see stationFailure), with that failure;
// checked on jobs threads (those that can start) without running the engine. Empty when every run
// can only succeed.
std::optional<std::pair<size_t, RequestFailure>> firstStationFailure(
    const StationRunContext& context, const std::vector<ChosenStation>& chosen, int jobs);

// Runs the stations on jobs threads (1: on this one, in turn); where fewer can start, on those
// that did, or on this one. A failed station stops the runs of the stations after it; the
// results end at the first failure, which is the last result.
// progress, when given, is called now and then from this thread with the stations done.
// finish, when given, is called on the worker with each station's result as soon as it is
// there (to write it out side by side with the other runs); the result keeps only its outcome
// then, so that a long run does not hold every station's prediction. mayRunAhead, when given,
// says whether the workers may start stations further ahead of a long one (see the window in
// runStations).
std::vector<StationRunResult> runStations(
    const StationRunContext& context, const std::vector<ChosenStation>& chosen, int jobs,
    const std::function<void(size_t done)>& progress = {},
    const std::function<void(size_t station, StationRunResult& result)>& finish = {},
    const std::function<bool()>& mayRunAhead = {});

}  // namespace tw
