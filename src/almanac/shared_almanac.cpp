#include "almanac/shared_almanac.h"

#include "almanac/moon_events.h"
#include "almanac/moon_phases.h"
#include "almanac/sun_events.h"

namespace tw {

SharedAlmanac::SharedAlmanac(UtcInterval span, AlmanacChoice choice) : choice_(choice) {
    const double begin = julianDayOf(span.begin);
    const double end = julianDayOf(span.end);
    if (choice.sun) sun_.emplace(solarEphemeris(begin, end));
    if (choice.moon) moon_.emplace(lunarEphemeris(begin, end));
    if (choice.moon || choice.phases) phases_ = moonPhases(span);
}

std::vector<AlmanacEvent> SharedAlmanac::events(const Observer& place, UtcInterval interval) const {
    AlmanacAsk asked = ask(place, interval);
    return events(asked);
}

AlmanacAsk SharedAlmanac::ask(const Observer& place, UtcInterval interval) const {
    AlmanacAsk asked{place, interval, nullptr, nullptr};
    if (sun_) asked.sun = askSunRiseSets(*sun_, place, interval);
    if (moon_) asked.moon = askMoonRiseSets(*moon_, place, interval);
    return asked;
}

std::vector<AlmanacEvent> SharedAlmanac::events(AlmanacAsk& asked) const {
    const UtcInterval interval = asked.interval;
    std::vector<AlmanacEvent> all;
    if (asked.sun) all = sunEvents(*sun_, asked.place, interval, *asked.sun);
    if (asked.moon) {
        const std::vector<AlmanacEvent> moon =
            moonEvents(*moon_, asked.place, interval, *asked.moon);
        all.insert(all.end(), moon.begin(), moon.end());
    }
    for (const AlmanacEvent& e : phases_)
        if (e.time >= interval.begin && e.time < interval.end) all.push_back(e);
    sortAlmanacEvents(all);
    return all;
}

bool SharedAlmanac::sunIsUp(const Observer& place, UtcTime time) const {
    return sun_ && tw::sunIsUp(*sun_, place, time);
}

}  // namespace tw
