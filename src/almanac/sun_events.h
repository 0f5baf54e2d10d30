#pragma once
// Sunrise and sunset: the upper limb on the horizon with standard refraction (the centre at
// -0.833 degrees).
#include <memory>
#include <vector>

#include "almanac/almanac_event.h"
#include "almanac/ephemeris_table.h"
#include "almanac/observer.h"
#include "almanac/rise_set_request.h"

namespace tw {

// Every sunrise and sunset in the interval, in time order; the table must cover it.
std::vector<AlmanacEvent> sunEvents(const EphemerisTable& sun, const Observer& place,
                                    UtcInterval interval);
// The same with a table of its own.
std::vector<AlmanacEvent> sunEvents(const Observer& place, UtcInterval interval);

// The library's daily estimates that the sunrises and sunsets of an interval are found from,
// asked for now (see RiseSetRequest); the table must outlive the request.
std::unique_ptr<RiseSetRequest> askSunRiseSets(const EphemerisTable& sun, const Observer& place,
                                               UtcInterval interval);
// The events of the interval from the estimates asked for it.
std::vector<AlmanacEvent> sunEvents(const EphemerisTable& sun, const Observer& place,
                                    UtcInterval interval, RiseSetRequest& asked);

// Whether the sun is above its rising altitude at an instant the table covers.
bool sunIsUp(const EphemerisTable& sun, const Observer& place, UtcTime time);

}  // namespace tw
