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

#include "forecast/reference_reuse.h"
#include "forecast/worker_threads.h"

namespace tw {

namespace {

// How often the progress callback sees the count move.
constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(200);
// How far the workers run ahead of the first station not done.
constexpr size_t STATIONS_AHEAD_PER_WORKER = 3;
// A station whose run takes this long (its curve makes the search long) is passed by the others.
constexpr auto LONG_STATION = std::chrono::milliseconds(20);
using Clock = std::chrono::steady_clock;

}  // namespace

int defaultJobs() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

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
                while (i < f && !firstFailure.compare_exchange_weak(f, i)) {
                }
            }
        }
    };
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
    constexpr size_t NONE = std::numeric_limits<size_t>::max();
    std::atomic<size_t> next{0};
    std::atomic<size_t> firstFailure{NONE};
    std::atomic<size_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;

    if (count == 0) return results;
    auto lastShown = std::chrono::steady_clock::now();
    const size_t threads = std::min(static_cast<size_t>(std::max(jobs, 1)), count);
    // Stations start in order, no more than a few per worker beyond the first one not done, so
    // that the outputs made ahead of their turn stay few; once that one has run long, as far as
    // mayRunAhead allows. The stations of one reference station share its preparation and
    // searches wherever they run (see ReferenceReuse).
    const size_t window = STATIONS_AHEAD_PER_WORKER * threads;
    std::vector<std::string> stems;
    for (const ChosenStation& c : chosen) stems.push_back(c.station.record.referenceStation);
    ReferenceReuse reuse(stems, keepsEngineStates(context.request), context.companions);
    std::vector<char> isDone(count, 0);
    size_t doneBefore = 0;  // every station before it is done; under mutex
    std::condition_variable advanced;
    std::vector<std::optional<Clock::time_point>> started(count);  // under mutex
    // Whether the worker shows the progress itself; written only while no worker runs.
    bool progressOnWorker = threads == 1;
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                while (i >= doneBefore + window && firstFailure.load() == NONE) {
                    const std::optional<Clock::time_point> head = started[doneBefore];
                    if (mayRunAhead && head) {
                        const Clock::time_point longAfter = *head + LONG_STATION;
                        if (Clock::now() < longAfter) {
                            advanced.wait_until(lock, longAfter);
                            continue;
                        }
                        if (mayRunAhead()) break;
                    }
                    advanced.wait(lock);
                }
                started[i] = Clock::now();
                // Those beyond the window time the first one not done from now.
                if (i == doneBefore) advanced.notify_all();
            }
            // A failure before this station ends the command there: nothing after it shows.
            if (i < firstFailure.load()) {
                results[i] = runStation(context, chosen[i].station, chosen[i].distanceKm, &reuse);
                if (!results[i].prediction) {
                    size_t f = firstFailure.load();
                    while (i < f && !firstFailure.compare_exchange_weak(f, i)) {
                    }
                } else if (finish) {
                    finish(i, results[i]);
                    results[i].prediction.reset();
                }
            }
            reuse.stationDone(stems[i]);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                isDone[i] = 1;
                const size_t before = doneBefore;
                while (doneBefore < count && isDone[doneBefore]) ++doneBefore;
                if (doneBefore != before) advanced.notify_all();
                if (++done == count) finished.notify_all();
            }
            // One after another, this thread shows the progress itself.
            if (progressOnWorker && progress &&
                std::chrono::steady_clock::now() - lastShown >= PROGRESS_INTERVAL) {
                progress(done.load());
                lastShown = std::chrono::steady_clock::now();
            }
        }
    };

    if (threads == 1) {
        work();
    } else {
        WorkerThreads pool(threads, work);
        if (pool.started() == 0) {
            // None could start: this thread runs them all, as with one job.
            progressOnWorker = true;
            work();
        } else if (progress) {
            std::unique_lock<std::mutex> lock(mutex);
            while (!finished.wait_for(lock, PROGRESS_INTERVAL, [&] { return done == count; }))
                progress(done.load());
        }
    }
    if (progress) progress(count);
    const size_t failed = firstFailure.load();
    if (failed != NONE) results.resize(failed + 1);
    return results;
}

}  // namespace tw
