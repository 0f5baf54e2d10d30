#pragma once
// The ephemeris library's daily rise/set estimate for a body whose place comes from a table,
// one day at a time (the stations' threads ask through RiseSetRequest).
#include "almanac/ephemeris_table.h"
#include "almanac/horizon_crossings.h"
#include "almanac/observer.h"

namespace tw {

// For the UT day starting at midnightJd; horizon: the altitude of the body's centre at rising.
DailyRiseSet dailyRiseSet(const EphemerisTable& table, const Observer& place, double midnightJd,
                          double horizon);

}  // namespace tw
