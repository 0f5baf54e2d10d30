#pragma once
// The time scale of a prediction at one station: its civil time with daylight saving
// (from its IANA zone and the system's zone database), its standard time (the station file's
// zone, the time the engine works in), or UTC.
#include <date/tz.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "forecast/forecast_request.h"
#include "forecast/zone_database.h"
#include "stations/current_index.h"
#include "stations/station_catalogue.h"

namespace tw {

using Instant = date::sys_time<std::chrono::minutes>;
using LocalMinute = date::local_time<std::chrono::minutes>;

struct CivilTime {
    LocalMinute time;
    std::chrono::minutes offset{0};  // east of Greenwich positive
    std::string abbreviation;        // "PDT"; empty where the zone names only a number
};

// A change of the clock's offset or name: daylight saving beginning or ending.
struct ClockChange {
    Instant at;
    CivilTime before;  // the minute before
    CivilTime after;   // at the change
};

class StationClock {
  public:
    // Throws RequestFailure (damaged data) when the station's zone is not in the database.
    StationClock(TimeScale scale, const CatalogueStation& station, const ZoneDatabase& zones);
    StationClock(TimeScale scale, const CurrentStation& station, const ZoneDatabase& zones);
    // A clock of a zone alone; stationText names the station in a message.
    StationClock(TimeScale scale, const std::string& zoneName, std::chrono::minutes standardOffset,
                 const std::string& stationText, const ZoneDatabase& zones);

    TimeScale scale() const { return scale_; }
    CivilTime civil(Instant t) const;
    // The first instant of a day of this scale (the transition where midnight is skipped).
    Instant startOfDay(date::local_days day) const;
    // The instant of a clock time of this scale: the earlier where the clock repeats an hour,
    // the transition where it skips one.
    Instant instantOf(LocalMinute time) const;
    date::local_days today() const;
    // The changes after from and before to, in time order; none for a fixed offset.
    std::vector<ClockChange> changes(Instant from, Instant to) const;
    // "America/Los_Angeles", "UTC-08:00" (a fixed offset), "UTC"
    const std::string& zoneName() const { return zoneName_; }
    std::chrono::minutes standardOffset() const { return standardOffset_; }

  private:
    TimeScale scale_;
    const date::time_zone* zone_ = nullptr;  // only for local time with a named zone
    std::chrono::minutes fixedOffset_{0};
    std::chrono::minutes standardOffset_{0};
    std::string zoneName_;
};

// "+05:30", "-08:00", "+00:00"
std::string offsetText(std::chrono::minutes offset);
// "2027-07-15T04:24-07:00"
std::string isoTimeText(const CivilTime& t);
// The same texts appended to out.
void appendOffsetText(std::string& out, std::chrono::minutes offset);
void appendCivilDateText(std::string& out, const CivilTime& t);
void appendCivilClockText(std::string& out, const CivilTime& t);
void appendIsoTimeText(std::string& out, const CivilTime& t);
// "PDT (UTC-07:00)", or "UTC-08:00" where the zone has no name for it
std::string zoneLabel(const CivilTime& t);
// "2027-07-15", "04:24"
std::string civilDateText(const CivilTime& t);
std::string civilClockText(const CivilTime& t);
// The day of a local time.
date::local_days civilDay(const CivilTime& t);

const char* timeScaleName(TimeScale scale);  // "local", "standard", "utc"

}  // namespace tw
