#include "almanac/sun_events.h"

#include <libnova/libnova.h>

#include "almanac/horizon_crossings.h"
#include "almanac/rise_set_desk.h"
#include "almanac/sky_position.h"

namespace tw {

namespace {

double sunExcess(const EphemerisTable& sun, const Observer& place, double julianDayUt) {
    return altitudeDegrees(place, julianDayUt, sun.at(dynamicalJulianDay(julianDayUt))) -
           LN_SOLAR_STANDART_HORIZON;
}

}  // namespace

std::vector<AlmanacEvent> sunEvents(const EphemerisTable& sun, const Observer& place,
                                    UtcInterval interval) {
    auto daily = [&](const std::vector<double>& midnights) {
        return dailyRiseSets(sun, place, midnights, LN_SOLAR_STANDART_HORIZON);
    };
    auto excess = [&](double jd) { return sunExcess(sun, place, jd); };
    std::vector<AlmanacEvent> events;
    for (const HorizonCrossing& c :
         horizonCrossings(daily, excess, julianDayOf(interval.begin), julianDayOf(interval.end)))
        events.push_back(
            {utcTimeOfJulianDay(c.julianDayUt), c.rising ? EventType::SUNRISE : EventType::SUNSET});
    return events;
}

std::vector<AlmanacEvent> sunEvents(const Observer& place, UtcInterval interval) {
    return sunEvents(solarEphemeris(julianDayOf(interval.begin), julianDayOf(interval.end)), place,
                     interval);
}

bool sunIsUp(const EphemerisTable& sun, const Observer& place, UtcTime time) {
    return sunExcess(sun, place, julianDayOf(time)) > 0;
}

}  // namespace tw
