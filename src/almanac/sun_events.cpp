#include "almanac/sun_events.h"

#include <libnova/libnova.h>

#include "almanac/horizon_crossings.h"
#include "almanac/sky_position.h"

namespace tw {

namespace {

double sunExcess(const EphemerisTable& sun, const Observer& place, double julianDayUt) {
    return altitudeDegrees(place, julianDayUt, sun.at(dynamicalJulianDay(julianDayUt))) -
           LN_SOLAR_STANDART_HORIZON;
}

}  // namespace

std::unique_ptr<RiseSetRequest> askSunRiseSets(const EphemerisTable& sun, const Observer& place,
                                               UtcInterval interval) {
    return std::make_unique<RiseSetRequest>(
        sun, place, riseSetMidnights(julianDayOf(interval.begin), julianDayOf(interval.end)),
        LN_SOLAR_STANDART_HORIZON);
}

std::vector<AlmanacEvent> sunEvents(const EphemerisTable& sun, const Observer& place,
                                    UtcInterval interval, RiseSetRequest& asked) {
    auto excess = [&](double jd) { return sunExcess(sun, place, jd); };
    std::vector<AlmanacEvent> events;
    for (const HorizonCrossing& c : horizonCrossings(
             asked.take(), excess, julianDayOf(interval.begin), julianDayOf(interval.end)))
        events.push_back(
            {utcTimeOfJulianDay(c.julianDayUt), c.rising ? EventType::SUNRISE : EventType::SUNSET});
    return events;
}

std::vector<AlmanacEvent> sunEvents(const EphemerisTable& sun, const Observer& place,
                                    UtcInterval interval) {
    return sunEvents(sun, place, interval, *askSunRiseSets(sun, place, interval));
}

std::vector<AlmanacEvent> sunEvents(const Observer& place, UtcInterval interval) {
    return sunEvents(solarEphemeris(julianDayOf(interval.begin), julianDayOf(interval.end)), place,
                     interval);
}

bool sunIsUp(const EphemerisTable& sun, const Observer& place, UtcTime time) {
    return sunExcess(sun, place, julianDayOf(time)) > 0;
}

}  // namespace tw
