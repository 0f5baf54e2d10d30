#include "support/current_runs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "forecast/current_run.h"
#include "support/built_tables.h"

namespace tw::test {

BundledCurrents::BundledCurrents()
    : data(TIDEWATCH_SOURCE_DIR "/data"), catalogue(loadCurrentCatalogue(data)) {}

const CurrentStation& BundledCurrents::station(const std::string& id) const {
    for (const CurrentStation& s : catalogue.stations)
        if (s.id == id) return s;
    ADD_FAILURE() << "no current station " << id;
    return catalogue.stations.front();
}

const BundledCurrents& bundledCurrents() {
    static const BundledCurrents* currents = new BundledCurrents;
    return *currents;
}

std::chrono::sys_seconds utcSeconds(const std::string& text) {
    std::istringstream in(text);
    date::sys_seconds t;
    in >> date::parse(text.size() > 17 ? "%FT%TZ" : "%FT%RZ", t);
    if (in.fail()) ADD_FAILURE() << "not a UTC time: " << text;
    return t;
}

Instant utcMinute(int year, unsigned month, unsigned day, int hour, int minute) {
    return date::sys_days(date::year{year} / date::month{month} / date::day{day}) +
           std::chrono::hours(hour) + std::chrono::minutes(minute);
}

std::vector<CurrentEvent> currentEvents(const CurrentStation& station, Instant from, Instant to,
                                        const DataDirectory& data) {
    const ReferenceConstants constants = currentConstants(data, station);
    PredictionPeriod span;
    span.from = from;
    span.to = to;
    CurrentSpan run(builtTables(), bundledCurrents().zones, station, constants, span);
    std::vector<CurrentEvent> events;
    for (const CurrentEvent& e : run.events())
        if (e.instant >= from && e.instant < to) events.push_back(e);
    return events;
}

}  // namespace tw::test
