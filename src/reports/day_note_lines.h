#pragma once
// The text line of a run of days that lack a sunrise and sunset, or a moonrise or moonset.
#include <string>

#include "forecast/station_almanac.h"

namespace tw {

// Once for each run of days: "2027-07-20  no moonrise", or with the run's last day.
std::string dayNoteLine(const DayNote& note);

}  // namespace tw
