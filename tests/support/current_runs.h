#pragma once
// Current stations of the bundled data run in-process: the catalogue read once, and a
// station's events over a span of UTC as every current prediction makes them.
#include <chrono>
#include <string>
#include <vector>

#include "files/data_directory.h"
#include "forecast/current_event.h"
#include "forecast/zone_database.h"
#include "stations/current_index.h"

namespace tw::test {

struct BundledCurrents {
    BundledCurrents();
    DataDirectory data;
    ZoneDatabase zones{true};
    CurrentCatalogue catalogue;
    // The station of that id; a test failure (and the first station) when there is none.
    const CurrentStation& station(const std::string& id) const;
};
const BundledCurrents& bundledCurrents();

// The instant of "2027-07-15T04:24Z" or "2027-07-15T04:24:30Z" to the second.
std::chrono::sys_seconds utcSeconds(const std::string& text);
Instant utcMinute(int year, unsigned month, unsigned day, int hour = 0, int minute = 0);

// The station's events in [from, to).
std::vector<CurrentEvent> currentEvents(const CurrentStation& station, Instant from, Instant to,
                                        const DataDirectory& data = bundledCurrents().data);

}  // namespace tw::test
