#pragma once
// The marks of a chart's time axis in its time scale: whole hours, the starts of days, and how
// often an hour can be marked in the room there is.
#include <date/date.h>

#include <optional>
#include <vector>

#include "forecast/station_clock.h"

namespace tw {

// The steps between hour marks, shortest first.
inline constexpr int HOUR_STEPS[] = {1, 3, 6, 12};

// The instants in [from, to] whose clock shows a whole hour that is a multiple of every
// hours, in time order: both of an hour the clock repeats, none of one it skips.
std::vector<Instant> wholeHours(const StationClock& clock, Instant from, Instant to, int every);

struct DayStart {
    Instant at;
    date::local_days day;
};
// The first instants of the days that begin after from and before to.
std::vector<DayStart> dayStarts(const StationClock& clock, Instant from, Instant to);

// The shortest of HOUR_STEPS whose marks lie at least spacing apart at unitsPerHour; empty
// when even the longest does not.
std::optional<int> hourStep(double unitsPerHour, double spacing);

}  // namespace tw
