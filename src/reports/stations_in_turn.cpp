#include "reports/stations_in_turn.h"

namespace tw {

size_t StationsInTurn::held() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.size();
}

void StationsInTurn::deliver(size_t n, StationPrediction prediction) {
    std::unique_lock<std::mutex> lock(mutex_);
    waiting_.emplace(n, std::move(prediction));
    // The thread that takes now takes this one too when its turn comes.
    if (taking_) return;
    taking_ = true;
    while (!waiting_.empty() && waiting_.begin()->first == next_) {
        StationPrediction p = std::move(waiting_.begin()->second);
        waiting_.erase(waiting_.begin());
        ++next_;
        lock.unlock();
        take_(p);
        lock.lock();
    }
    taking_ = false;
}

}  // namespace tw
