/*
 * Shares engine work between stations on several threads in two stages: a state prepared once for
 * each stem and request, then one search on a copy of it for each pair of time offsets. One mutex
 * guards the maps and each entry has its own, so long work on one entry does not hold up the
 * others. Each entry of stems given to the constructor must be matched by one stationDone, as the
 * count decides when results are let go.
 */
#include "forecast/reference_reuse.h"

#include <cstdint>

#include "engine/shared_search.h"

namespace tw {

ReferenceReuse::ReferenceReuse(const std::vector<std::string>& stems, bool keepStates,
                               const CompanionFiles* companions)
    : keepStates_(keepStates), companions_(companions) {
    // A stem named by three stations counts 3, and its entries go at the third stationDone.
    for (const std::string& stem : stems) ++stationsLeft_[stem];
}

const ReferenceReuse::Search* ReferenceReuse::search(
    const ProgramTables& tables, const DataDirectory& data, const std::string& stem,
    const PredictionRequest& request, StationTimeOffsets offsets, ReferenceFile& failed) {
    Prepared* p = nullptr;
    {
        // Held just long enough to find or make the entry. The map owns it through a pointer, so p
        // stays good while other keys are added.
        const std::lock_guard<std::mutex> lock(mutex_);
        std::unique_ptr<Prepared>& entry =
            prepared_[Key{stem, request.startMonth, request.startDay, request.startYear,
                          request.numberOfDays, request.constituentRows, request.quadrantOfQ}];
        if (!entry) entry = std::make_unique<Prepared>();
        p = entry.get();
    }
    std::unique_lock<std::mutex> lock(p->mutex);
    // Threads with the same key wait for the entry's mutex and then find done set. A failure is
    // kept as well, so later callers get it without another attempt.
    if (!p->done) {
        p->state = std::make_unique<EngineState>();
        p->ok = prepareReference(tables, request, stem, data, *p->state, &p->failed, companions_);
        p->done = true;
    }
    if (!p->ok) {
        failed = p->failed;
        return nullptr;
    }
    for (const Search& s : p->searches) {
        if (s.offsets.highWaterTimeOffset == offsets.highWaterTimeOffset &&
            s.offsets.lowWaterTimeOffset == offsets.lowWaterTimeOffset) {
            // Another station's search for the same differences: wait for it.
            p->searched.wait(lock, [&s] { return s.events != nullptr; });
            return &s;
        }
    }
    // Each search from the prepared state itself, as the station's own run would make it;
    // searches for other differences go on meanwhile.
    Search& s = p->searches.emplace_back();
    // Set before the lock is let go, so that a thread with the same offsets finds this entry and
    // waits instead of searching again.
    s.offsets = offsets;
    auto state = std::make_unique<EngineState>(*p->state);
    lock.unlock();
    auto events = std::make_unique<TideEventList>();
    const int found = searchForTimeOffsets(tables, *state, offsets, *events);
    lock.lock();
    s.found = found;
    if (keepStates_) s.state = std::move(state);
    // Set last, as waiting threads take events to mean that found and state are in place.
    s.events = std::move(events);
    p->searched.notify_all();
    return &s;
}

void ReferenceReuse::stationDone(const std::string& stem) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto left = stationsLeft_.find(stem);
    if (left == stationsLeft_.end() || --left->second > 0) return;
    stationsLeft_.erase(left);
    // Keys sort by stem first, so these bounds take in this stem's entries alone. They rely on the
    // enum values named here being the lowest and the highest.
    prepared_.erase(
        prepared_.lower_bound(Key{stem, INT16_MIN, INT16_MIN, INT16_MIN, INT16_MIN,
                                  ConstituentRows::PROGRAM_TABLE, QuadrantOfQ::PROGRAM}),
        prepared_.upper_bound(Key{stem, INT16_MAX, INT16_MAX, INT16_MAX, INT16_MAX,
                                  ConstituentRows::ALL, QuadrantOfQ::P_QUADRANT}));
}

}  // namespace tw
