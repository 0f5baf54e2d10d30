#include "almanac/horizon_crossings.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tw {

namespace {

constexpr double SECOND = 1.0 / 86400.0;
constexpr double MINUTE = 60.0 * SECOND;
// Spacing of the altitude scan where the library's daily times fall short; a day or night
// shorter than this beside a polar one may go unseen.
constexpr double SCAN_STEP = 5.0 * MINUTE;

using Excess = std::function<double(double)>;

// The root of the excess between a and b (opposite signs), to half a second.
double solveBracket(const Excess& excess, double a, double fa, double b) {
    while (b - a > 0.5 * SECOND) {
        const double m = 0.5 * (a + b);
        const double fm = excess(m);
        if ((fm > 0) == (fa > 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
    return 0.5 * (a + b);
}

// The crossing nearest a first estimate, searched in widening steps up to three hours away.
std::optional<HorizonCrossing> polish(const Excess& excess, double estimate) {
    const double f0 = excess(estimate);
    for (double reach : {2 * MINUTE, 10 * MINUTE, 30 * MINUTE, 90 * MINUTE, 180 * MINUTE}) {
        const double before = excess(estimate - reach);
        const double after = excess(estimate + reach);
        std::optional<HorizonCrossing> early, late;
        if ((before > 0) != (f0 > 0))
            early = HorizonCrossing{solveBracket(excess, estimate - reach, before, estimate),
                                    before <= 0};
        if ((after > 0) != (f0 > 0))
            late = HorizonCrossing{solveBracket(excess, estimate, f0, estimate + reach), f0 <= 0};
        if (early && late)
            return estimate - early->julianDayUt <= late->julianDayUt - estimate ? early : late;
        if (early) return early;
        if (late) return late;
    }
    return std::nullopt;
}

void scanSpan(const Excess& excess, double from, double to, std::vector<HorizonCrossing>& out) {
    double a = from;
    double fa = excess(a);
    while (a < to) {
        const double b = std::fmin(a + SCAN_STEP, to);
        const double fb = excess(b);
        if ((fa > 0) != (fb > 0)) out.push_back({solveBracket(excess, a, fa, b), fa <= 0});
        a = b;
        fa = fb;
    }
}

void sortAndMerge(std::vector<HorizonCrossing>& crossings) {
    std::sort(crossings.begin(), crossings.end(),
              [](const HorizonCrossing& a, const HorizonCrossing& b) {
                  return a.julianDayUt < b.julianDayUt;
              });
    std::vector<HorizonCrossing> merged;
    for (const HorizonCrossing& c : crossings) {
        // Neighbouring days' estimates of one crossing meet on the same second.
        if (!merged.empty() && merged.back().rising == c.rising &&
            c.julianDayUt - merged.back().julianDayUt < MINUTE)
            continue;
        merged.push_back(c);
    }
    crossings = std::move(merged);
}

}  // namespace

std::vector<double> riseSetMidnights(double beginJd, double endJd) {
    // A day on each side: the library may place a day's event on the neighbouring one.
    const double firstMidnight = std::floor(beginJd - 0.5) + 0.5 - 1.0;
    std::vector<double> midnights;
    for (double midnight = firstMidnight; midnight < endJd + 1.0; midnight += 1.0)
        midnights.push_back(midnight);
    return midnights;
}

std::vector<HorizonCrossing> horizonCrossings(const std::vector<DailyRiseSet>& days,
                                              const Excess& altitudeExcess, double beginJd,
                                              double endJd) {
    std::vector<HorizonCrossing> found;
    const std::vector<double> midnights = riseSetMidnights(beginJd, endJd);
    for (size_t d = 0; d < midnights.size() && d < days.size(); ++d) {
        const double midnight = midnights[d];
        const DailyRiseSet& day = days[d];
        bool scan = day.code != 0;
        if (!scan) {
            for (double estimate : {day.rise, day.set}) {
                if (!std::isfinite(estimate)) {
                    scan = true;
                    continue;
                }
                if (const auto crossing = polish(altitudeExcess, estimate))
                    found.push_back(*crossing);
                else
                    scan = true;
            }
        }
        // Near a polar day or night the library judges the whole day by one declination and
        // misses short days and nights; the altitude itself tells.
        if (scan) scanSpan(altitudeExcess, midnight, midnight + 1.0, found);
    }
    sortAndMerge(found);
    // The library gives one rise and one set per UT day, but a day can hold two of one kind
    // when the times drift across midnight: rises and sets alternate, and a gap between two
    // of a kind holds the one it missed.
    std::vector<HorizonCrossing> missed;
    for (size_t i = 1; i < found.size(); ++i)
        if (found[i].rising == found[i - 1].rising)
            scanSpan(altitudeExcess, found[i - 1].julianDayUt + MINUTE,
                     found[i].julianDayUt - MINUTE, missed);
    if (!missed.empty()) {
        found.insert(found.end(), missed.begin(), missed.end());
        sortAndMerge(found);
    }
    std::vector<HorizonCrossing> result;
    for (const HorizonCrossing& c : found)
        if (c.julianDayUt >= beginJd && c.julianDayUt < endJd) result.push_back(c);
    return result;
}

}  // namespace tw
