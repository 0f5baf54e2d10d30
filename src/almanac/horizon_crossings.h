#pragma once
// Rise and set instants of one body over a span, from the ephemeris library's daily rise/set
// times, each solved to the second on the body's altitude.
#include <functional>
#include <vector>

namespace tw {

// The library's answer for the UT day that starts at a midnight: code 0 with both times,
// 1 when the body stays above the horizon all day, -1 when it stays below.
struct DailyRiseSet {
    int code = 0;
    double rise = 0.0;  // UT Julian days
    double set = 0.0;
};

struct HorizonCrossing {
    double julianDayUt = 0.0;
    bool rising = false;
};

// The UT midnights of the days whose library answers horizonCrossings needs for [beginJd,
// endJd), ascending.
std::vector<double> riseSetMidnights(double beginJd, double endJd);

// days: the library's answers for riseSetMidnights(beginJd, endJd), one each.
// altitudeExcess: the body's altitude above its rise/set altitude (degrees) at a UT Julian
// day, positive while it is up. Returns every crossing in [beginJd, endJd), in time order.
std::vector<HorizonCrossing> horizonCrossings(
    const std::vector<DailyRiseSet>& days,
    const std::function<double(double julianDayUt)>& altitudeExcess, double beginJd, double endJd);

}  // namespace tw
