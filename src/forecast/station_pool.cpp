/*
 * Spreads the stations of a request over worker threads, yet gives the answer that one run after
 * another would. firstStationFailure lets workers take blocks of indices from an atomic counter
 * and keeps the lowest failing index. runStations leaves the scheduling to runInOrder and shares
 * the work on reference stations through one ReferenceReuse. A worker writes only to the slot of
 * its own station, so failures and results need no lock.
 */
#include "forecast/station_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "forecast/ordered_runs.h"
#include "forecast/reference_reuse.h"
#include "forecast/worker_threads.h"

namespace tw {

// hardware_concurrency gives 0 where the number is unknown.
int defaultJobs() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// A worker gives up only past firstFailure, which only ever falls, so the stations before the
// final index have all been checked: when 20 fails first, the worker on 0 to 15 still reaches 5
// and lowers the index to 5.
std::optional<std::pair<size_t, RequestFailure>> firstStationFailure(
    const StationRunContext& context, const std::vector<ChosenStation>& chosen, int jobs) {
    constexpr size_t NONE = std::numeric_limits<size_t>::max();
    constexpr size_t BLOCK = 16;
    std::atomic<size_t> next{0};
    std::atomic<size_t> firstFailure{NONE};
    std::vector<std::optional<RequestFailure>> failures(chosen.size());
    // A reference station's files are read once, whichever worker asks first.
    std::mutex mutex;
    std::map<std::string, std::optional<ReferenceFile>> unreadable;
    const auto unreadableFile = [&](const std::string& stem) {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (const auto at = unreadable.find(stem); at != unreadable.end()) return at->second;
        }
        // No lock is held during the read, so that workers asking for other stems do not wait;
        // emplace leaves an entry made meanwhile as it is.
        const std::optional<ReferenceFile> file =
            unreadableReferenceFile(context.data, stem, context.companions);
        const std::lock_guard<std::mutex> lock(mutex);
        unreadable.emplace(stem, file);
        return file;
    };
    const auto work = [&] {
        for (size_t from = next.fetch_add(BLOCK); from < chosen.size();
             from = next.fetch_add(BLOCK)) {
            for (size_t i = from; i < std::min(from + BLOCK, chosen.size()); ++i) {
                if (i > firstFailure.load()) return;
                failures[i] = stationFailure(context, chosen[i].station, unreadableFile);
                if (!failures[i]) continue;
                size_t f = firstFailure.load();
                // A failed exchange reloads f, so the loop ends once i is stored or a lower index
                // is there.
                while (i < f && !firstFailure.compare_exchange_weak(f, i)) {
                }
            }
        }
    };
    // At most one thread a block, rounded up: 33 stations make 3 blocks, so 8 jobs start 3
    // threads.
    const size_t threads =
        std::min(static_cast<size_t>(std::max(jobs, 1)), (chosen.size() + BLOCK - 1) / BLOCK);
    if (threads <= 1) {
        work();
    } else {
        WorkerThreads pool(threads, work);
        if (pool.started() == 0) work();
    }
    const size_t failed = firstFailure.load();
    if (failed == NONE) return std::nullopt;
    return std::make_pair(failed, std::move(*failures[failed]));
}

std::vector<StationRunResult> runStations(
    const StationRunContext& context, const std::vector<ChosenStation>& chosen, int jobs,
    const std::function<void(size_t done)>& progress,
    const std::function<void(size_t station, StationRunResult& result)>& finish,
    const std::function<bool()>& mayRunAhead) {
    const size_t count = chosen.size();
    std::vector<StationRunResult> results(count);
    if (count == 0) return results;
    // The stations of one reference station share its preparation and searches wherever they
    // run (see ReferenceReuse).
    std::vector<std::string> stems;
    for (const ChosenStation& c : chosen) stems.push_back(c.station.record.referenceStation);
    ReferenceReuse reuse(stems, keepsEngineStates(context.request), context.companions);
    const size_t failed = runInOrder(
        count, jobs,
        [&](size_t i) {
            results[i] = runStation(context, chosen[i].station, chosen[i].distanceKm, &reuse);
            if (!results[i].prediction) return false;
            if (finish) {
                finish(i, results[i]);
                // A finished station then has neither prediction nor failure, so success shows in
                // the empty failure alone.
                results[i].prediction.reset();
            }
            return true;
        },
        [&](size_t i) { reuse.stationDone(stems[i]); }, progress, mayRunAhead);
    // Results of stations run ahead of the failure are dropped: when index 3 of 10 fails, four
    // results stay.
    if (failed < count) results.resize(failed + 1);
    return results;
}
}  // namespace tw
