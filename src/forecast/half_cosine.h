#pragma once
// The half-cosine curve between two events, the way tide tables fill in the water between a
// high and a low: flat at each event, steepest halfway.
#include <cmath>

#include "common/math_constants.h"
#include "forecast/station_clock.h"

namespace tw {

// The value at t, from v1 at t1 to v2 at t2 (t1 <= t < t2).
inline double halfCosineAt(Instant t, Instant t1, double v1, Instant t2, double v2) {
    const double f = static_cast<double>((t - t1).count()) / static_cast<double>((t2 - t1).count());
    return (v1 - v2) * std::cos(PI * f) / 2 + (v1 + v2) / 2;
}

}  // namespace tw
