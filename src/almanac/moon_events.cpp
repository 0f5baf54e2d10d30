#include "almanac/moon_events.h"

#include <libnova/libnova.h>

#include <cmath>

#include "almanac/horizon_crossings.h"
#include "almanac/sky_position.h"

namespace tw {

namespace {

constexpr double EARTH_EQUATORIAL_RADIUS_KM = 6378.14;
constexpr double REFRACTION_DEGREES = 34.0 / 60.0;

// Altitude above the rise/set altitude, with the parallax and semi-diameter of the moment
// rather than the library's mean ones.
double moonExcess(const EphemerisTable& moon, const Observer& place, double julianDayUt) {
    const SkyPlace p = moon.at(dynamicalJulianDay(julianDayUt));
    const double parallax = ln_rad_to_deg(std::asin(EARTH_EQUATORIAL_RADIUS_KM / p.distanceKm));
    const double riseAltitude = 0.7275 * parallax - REFRACTION_DEGREES;
    return altitudeDegrees(place, julianDayUt, p) - riseAltitude;
}

}  // namespace

std::unique_ptr<RiseSetRequest> askMoonRiseSets(const EphemerisTable& moon, const Observer& place,
                                                UtcInterval interval) {
    return std::make_unique<RiseSetRequest>(
        moon, place, riseSetMidnights(julianDayOf(interval.begin), julianDayOf(interval.end)),
        LN_LUNAR_STANDART_HORIZON);
}

std::vector<AlmanacEvent> moonEvents(const EphemerisTable& moon, const Observer& place,
                                     UtcInterval interval, RiseSetRequest& asked) {
    auto excess = [&](double jd) { return moonExcess(moon, place, jd); };
    std::vector<AlmanacEvent> events;
    for (const HorizonCrossing& c : horizonCrossings(
             asked.take(), excess, julianDayOf(interval.begin), julianDayOf(interval.end)))
        events.push_back({utcTimeOfJulianDay(c.julianDayUt),
                          c.rising ? EventType::MOONRISE : EventType::MOONSET});
    return events;
}

std::vector<AlmanacEvent> moonEvents(const EphemerisTable& moon, const Observer& place,
                                     UtcInterval interval) {
    return moonEvents(moon, place, interval, *askMoonRiseSets(moon, place, interval));
}

bool moonIsUp(const EphemerisTable& moon, const Observer& place, UtcTime time) {
    return moonExcess(moon, place, julianDayOf(time)) > 0;
}

}  // namespace tw
