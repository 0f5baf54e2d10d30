#include "forecast/ordered_runs.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include "forecast/worker_threads.h"

namespace tw {

namespace {

// How often the progress callback sees the count move.
constexpr auto PROGRESS_INTERVAL = std::chrono::milliseconds(200);
// How far the workers run ahead of the first item not done.
constexpr size_t ITEMS_AHEAD_PER_WORKER = 3;
// An item whose run takes this long (a station whose curve makes the search long) is passed by
// the others.
constexpr auto LONG_ITEM = std::chrono::milliseconds(20);
using Clock = std::chrono::steady_clock;

}  // namespace

size_t runInOrder(size_t count, int jobs, const std::function<bool(size_t item)>& run,
                  const std::function<void(size_t item)>& afterEach,
                  const std::function<void(size_t done)>& progress,
                  const std::function<bool()>& mayRunAhead) {
    constexpr size_t NONE = std::numeric_limits<size_t>::max();
    std::atomic<size_t> next{0};
    std::atomic<size_t> firstFailure{NONE};
    std::atomic<size_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;

    if (count == 0) return count;
    auto lastShown = std::chrono::steady_clock::now();
    const size_t threads = std::min(static_cast<size_t>(std::max(jobs, 1)), count);
    // Items start in order, no more than a few per worker beyond the first one not done, so
    // that the outputs made ahead of their turn stay few; once that one has run long, as far as
    // mayRunAhead allows.
    const size_t window = ITEMS_AHEAD_PER_WORKER * threads;
    std::vector<char> isDone(count, 0);
    size_t doneBefore = 0;  // every item before it is done; under mutex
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
                        const Clock::time_point longAfter = *head + LONG_ITEM;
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
            // A failure before this item ends the request there: nothing after it shows.
            if (i < firstFailure.load() && !run(i)) {
                size_t f = firstFailure.load();
                while (i < f && !firstFailure.compare_exchange_weak(f, i)) {
                }
            }
            if (afterEach) afterEach(i);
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
    return failed == NONE ? count : failed;
}

}  // namespace tw
