/*
 * Finds the marks of a time axis by asking the station's clock about real instants, so a day of 23
 * or 25 hours needs no case of its own.
 */
#include "reports/time_axis.h"

namespace tw {

std::vector<Instant> wholeHours(const StationClock& clock, Instant from, Instant to, int every) {
    std::vector<Instant> hours;
    // Minute by minute: an offset may be any number of minutes, and change at any of them.
    for (Instant t = from; t <= to; t += std::chrono::minutes(1)) {
        const CivilTime c = clock.civil(t);
        const std::chrono::minutes ofDay = c.time - date::floor<date::days>(c.time);
        // With every at 6 this keeps 0, 6, 12 and 18 o'clock; every must not be zero.
        if (ofDay.count() % 60 == 0 && (ofDay.count() / 60) % every == 0) hours.push_back(t);
    }
    return hours;
}

std::vector<DayStart> dayStarts(const StationClock& clock, Instant from, Instant to) {
    std::vector<DayStart> starts;
    for (date::local_days day = civilDay(clock.civil(from)) + date::days(1);;
         day += date::days(1)) {
        const Instant at = clock.startOfDay(day);
        if (at >= to) break;
        // A clock set back across midnight shows the old date again, so the next day may have
        // begun before from.
        if (at > from) starts.push_back(DayStart{at, day});
    }
    return starts;
}

std::optional<int> hourStep(double unitsPerHour, double spacing) {
    for (int step : HOUR_STEPS)
        if (step * unitsPerHour >= spacing) return step;
    return std::nullopt;
}

}  // namespace tw
