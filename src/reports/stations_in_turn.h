#pragma once
// Stations' predictions made on several threads and taken in station order, each as soon as
// those before it have been: only the ones made ahead of their turn are held.
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>

#include "forecast/station_prediction.h"

namespace tw {

class StationsInTurn {
  public:
    // take is called for each prediction in order, by one thread at a time.
    explicit StationsInTurn(std::function<void(StationPrediction&)> take)
        : take_(std::move(take)) {}

    // Prediction n (from 0); every one is delivered once, from any thread.
    void deliver(size_t n, StationPrediction prediction);
    // How many wait for their turn.
    size_t held();

  private:
    std::function<void(StationPrediction&)> take_;
    std::mutex mutex_;
    size_t next_ = 0;
    std::map<size_t, StationPrediction> waiting_;
    bool taking_ = false;  // one thread takes at a time, outside the lock
};

}  // namespace tw
