#include "almanac/rise_set_request.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>

#include "almanac/library_lock.h"
#include "almanac/table_rise_set.h"

namespace tw {

namespace {

struct Desk {
    std::mutex mutex;
    std::condition_variable servedSome;
    std::vector<RiseSetRequest*> waiting;
    bool serving = false;
};

Desk& desk() {
    static Desk d;
    return d;
}

}  // namespace

struct RiseSetServing {
    // Every request's days under one hold of the library's lock, the earliest day first, each
    // day for all the requests that have it before the next.
    static void serve(const std::vector<RiseSetRequest*>& batch) noexcept {
        constexpr double NONE = std::numeric_limits<double>::infinity();
        const auto nextDay = [](const RiseSetRequest& r) {
            return r.next_ < r.midnights_.size() ? r.midnights_[r.next_] : NONE;
        };
        const std::lock_guard<std::recursive_mutex> lock(ephemerisLibraryLock());
        for (;;) {
            double day = NONE;
            for (const RiseSetRequest* r : batch) day = std::min(day, nextDay(*r));
            if (day == NONE) return;
            for (RiseSetRequest* r : batch)
                if (nextDay(*r) == day)
                    r->days_[r->next_++] = dailyRiseSet(r->table_, r->place_, day, r->horizon_);
        }
    }

    // With the desk's mutex held by lock: serves all that wait, and releases the mutex meanwhile.
    static void serveWaiting(std::unique_lock<std::mutex>& lock) {
        Desk& d = desk();
        std::vector<RiseSetRequest*> batch;
        batch.swap(d.waiting);
        d.serving = true;
        lock.unlock();
        serve(batch);
        lock.lock();
        for (RiseSetRequest* r : batch) r->served_ = true;
        d.serving = false;
        d.servedSome.notify_all();
    }
};

RiseSetRequest::RiseSetRequest(const EphemerisTable& table, const Observer& place,
                               std::vector<double> midnights, double horizon)
    : table_(table),
      place_(place),
      midnights_(std::move(midnights)),
      horizon_(horizon),
      days_(midnights_.size()) {
    Desk& d = desk();
    const std::lock_guard<std::mutex> lock(d.mutex);
    d.waiting.push_back(this);
}

RiseSetRequest::~RiseSetRequest() {
    Desk& d = desk();
    std::unique_lock<std::mutex> lock(d.mutex);
    if (const auto at = std::find(d.waiting.begin(), d.waiting.end(), this);
        at != d.waiting.end()) {
        d.waiting.erase(at);
        return;
    }
    d.servedSome.wait(lock, [this] { return served_; });
}

std::vector<DailyRiseSet> RiseSetRequest::take() {
    Desk& d = desk();
    std::unique_lock<std::mutex> lock(d.mutex);
    while (!served_) {
        if (d.serving)
            d.servedSome.wait(lock);
        else
            RiseSetServing::serveWaiting(lock);
    }
    return std::move(days_);
}

}  // namespace tw
