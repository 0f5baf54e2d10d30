#include "almanac/rise_set_desk.h"

#include <algorithm>
#include <condition_variable>
#include <limits>
#include <mutex>

#include "almanac/library_lock.h"
#include "almanac/table_rise_set.h"

namespace tw {

namespace {

struct Ask {
    const EphemerisTable* table;
    Observer place;
    const std::vector<double>* midnights;
    double horizon;
    std::vector<DailyRiseSet>* days;  // one for each midnight, filled in by whoever serves
    size_t next = 0;                  // the first midnight not served
    bool served = false;              // under the desk's mutex
};

struct Desk {
    std::mutex mutex;
    std::condition_variable servedSome;
    std::vector<Ask*> waiting;
    bool serving = false;
};

Desk& desk() {
    static Desk d;
    return d;
}

// Every ask's days under one hold of the library's lock, the earliest day first, each day for
// all the asks that have it before the next.
void serve(const std::vector<Ask*>& asks) noexcept {
    constexpr double NONE = std::numeric_limits<double>::infinity();
    const auto nextDay = [](const Ask& ask) {
        return ask.next < ask.midnights->size() ? (*ask.midnights)[ask.next] : NONE;
    };
    const std::lock_guard<std::recursive_mutex> lock(ephemerisLibraryLock());
    for (;;) {
        double day = NONE;
        for (const Ask* ask : asks) day = std::min(day, nextDay(*ask));
        if (day == NONE) return;
        for (Ask* ask : asks)
            if (nextDay(*ask) == day)
                (*ask->days)[ask->next++] =
                    dailyRiseSet(*ask->table, ask->place, day, ask->horizon);
    }
}

}  // namespace

std::vector<DailyRiseSet> dailyRiseSets(const EphemerisTable& table, const Observer& place,
                                        const std::vector<double>& midnights, double horizon) {
    std::vector<DailyRiseSet> days(midnights.size());
    Ask ask{&table, place, &midnights, horizon, &days};
    Desk& d = desk();
    std::unique_lock<std::mutex> lock(d.mutex);
    d.waiting.push_back(&ask);
    while (!ask.served) {
        if (d.serving) {
            d.servedSome.wait(lock);
            continue;
        }
        // This thread serves all that wait, itself among them.
        std::vector<Ask*> batch;
        batch.swap(d.waiting);
        d.serving = true;
        lock.unlock();
        serve(batch);
        lock.lock();
        for (Ask* a : batch) a->served = true;
        d.serving = false;
        d.servedSome.notify_all();
    }
    return days;
}

}  // namespace tw
