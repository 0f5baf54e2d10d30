#pragma once
// The ephemeris library's daily rise/set estimates for a run of UT days, asked for by many
// stations' threads at once. Nine tenths of a call is the nutation behind the library's
// sidereal time, which it keeps for the last day it was asked about; the calls are made under
// the library's lock, so the threads that wait for it are served together, day by day, and each
// day's nutation is worked out once for all of them. The estimates are the library's own,
// whoever serves them and in whatever order.
#include <vector>

#include "almanac/ephemeris_table.h"
#include "almanac/horizon_crossings.h"
#include "almanac/observer.h"

namespace tw {

// One estimate for each of the midnights (UT Julian days, ascending); horizon: the altitude of
// the body's centre at rising.
std::vector<DailyRiseSet> dailyRiseSets(const EphemerisTable& table, const Observer& place,
                                        const std::vector<double>& midnights, double horizon);

}  // namespace tw
