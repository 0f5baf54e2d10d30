#pragma once
// Moonrise and moonset: the upper limb on the horizon with standard refraction, seen from the
// earth's surface (the centre at 0.7275 x horizontal parallax - 34 arc minutes).
#include <memory>
#include <vector>

#include "almanac/almanac_event.h"
#include "almanac/ephemeris_table.h"
#include "almanac/observer.h"
#include "almanac/rise_set_request.h"

namespace tw {

// Every moonrise and moonset in the interval, in time order; the table must cover it.
std::vector<AlmanacEvent> moonEvents(const EphemerisTable& moon, const Observer& place,
                                     UtcInterval interval);

// The library's daily estimates that the moonrises and moonsets of an interval are found from,
// asked for now (see RiseSetRequest); the table must outlive the request.
std::unique_ptr<RiseSetRequest> askMoonRiseSets(const EphemerisTable& moon, const Observer& place,
                                                UtcInterval interval);
// The events of the interval from the estimates asked for it.
std::vector<AlmanacEvent> moonEvents(const EphemerisTable& moon, const Observer& place,
                                     UtcInterval interval, RiseSetRequest& asked);

// Whether the moon's upper limb is above the horizon at an instant.
bool moonIsUp(const EphemerisTable& moon, const Observer& place, UtcTime time);

}  // namespace tw
