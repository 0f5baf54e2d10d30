/*
 * Converts between instants and a station's civil time in one of three scales, and writes such
 * times as text. The constructor settles the scale once: either zone_ points to a zone with its
 * clock changes, or a fixed offset holds throughout, and civil, instantOf and changes branch on
 * that. The text functions take the CivilTime that civil makes, with its offset and abbreviation,
 * so they need no clock. Those that return a string wrap the ones that append.
 */
#include "forecast/station_clock.h"

#include <cstdio>
#include <cstdlib>

#include "common/number_text.h"
#include "common/request_failure.h"

namespace tw {

namespace {

using std::chrono::minutes;

// Etc/GMT+8 is eight hours west: the POSIX sign, opposite to the offset's.
std::string etcZoneFor(minutes offset) {
    // For -480 minutes this gives -8 and so Etc/GMT+8. The division drops any part of an hour, so
    // the caller must pass whole hours.
    const long hours = offset.count() / 60;
    if (hours == 0) return "Etc/GMT";
    return std::string("Etc/GMT") + (hours < 0 ? "+" : "-") + std::to_string(std::labs(hours));
}

const date::time_zone* findZone(const ZoneDatabase& zones, const std::string& name,
                                const std::string& stationText) {
    // Never returns null: a zone that is not found ends the request, with the station named in the
    // message.
    if (const date::time_zone* zone = zones.find(name)) return zone;
    failRequest(FailureKind::DAMAGED_DATA,
                "time zone " + name + " of station " + stationText +
                    " is not in the system's time zone database (/usr/share/zoneinfo, Debian "
                    "package tzdata); use --time standard or --time utc");
}

}  // namespace

// The label and name passed on here serve only the message for a missing zone.
StationClock::StationClock(TimeScale scale, const CatalogueStation& station,
                           const ZoneDatabase& zones)
    : StationClock(scale, station.zoneName, minutes(station.standardOffsetMinutes),
                   station.label() + " (" + station.name + ")", zones) {}

StationClock::StationClock(TimeScale scale, const CurrentStation& station,
                           const ZoneDatabase& zones)
    : StationClock(scale, station.zoneName, minutes(station.standardOffsetMinutes),
                   station.id + " (" + station.name + ")", zones) {}

StationClock::StationClock(TimeScale scale, const std::string& zoneName, minutes standardOffset,
                           const std::string& stationText, const ZoneDatabase& zones)
    : scale_(scale), standardOffset_(standardOffset) {
    // The standard offset is kept in each scale, since engine runs are planned in standard time
    // even when the output is in UTC. Only the local scale can set zone_.
    switch (scale) {
        case TimeScale::UTC:
            zoneName_ = "UTC";
            break;
        case TimeScale::STANDARD:
            fixedOffset_ = standardOffset_;
            zoneName_ = "UTC" + offsetText(standardOffset_);
            break;
        case TimeScale::LOCAL: {
            std::string name = zoneName;
            // Without a zone name in the index: the nautical zone of the station file, when
            // it is a whole number of hours that such a zone exists for.
            if (name.empty() && standardOffset_.count() % 60 == 0 &&
                standardOffset_ >= minutes(-12 * 60) && standardOffset_ <= minutes(14 * 60))
                name = etcZoneFor(standardOffset_);
            // Still empty for an unnamed zone at, say, +330 minutes, as 330 % 60 is 30. Local time
            // is then the fixed offset without clock changes, named UTC+05:30.
            if (name.empty()) {
                fixedOffset_ = standardOffset_;
                zoneName_ = "UTC" + offsetText(standardOffset_);
            } else {
                zone_ = findZone(zones, name, stationText);
                zoneName_ = name;
            }
            break;
        }
    }
}

CivilTime StationClock::civil(Instant t) const {
    CivilTime c;
    if (zone_) {
        const date::sys_info info = zone_->get_info(t);
        // Old local mean times can have seconds in their offset. They are cut off, as civil time
        // counts whole minutes: -4:56:02 becomes -4:56.
        c.offset = std::chrono::duration_cast<minutes>(info.offset);
        c.abbreviation = info.abbrev;
        // Zones without a name of their own give a number ("-08") as the abbreviation.
        if (!c.abbreviation.empty() && (c.abbreviation[0] == '+' || c.abbreviation[0] == '-'))
            c.abbreviation.clear();
    } else {
        c.offset = fixedOffset_;
        // In the other fixed scales the abbreviation stays empty, and zoneLabel then writes the
        // offset alone.
        if (scale_ == TimeScale::UTC) c.abbreviation = "UTC";
    }
    // The offset is added to the instant and the sum read as local time: 12:00 UTC at -8 hours
    // gives 04:00.
    c.time = LocalMinute((t + c.offset).time_since_epoch());
    return c;
}

// Where a clock change skips midnight, the day starts at the instant of the change.
Instant StationClock::startOfDay(date::local_days day) const {
    return instantOf(LocalMinute(day));
}

Instant StationClock::instantOf(LocalMinute time) const {
    // A time that comes twice when the clock goes back means its first occurrence, and one that is
    // skipped means the instant of the change. Without a choice the library throws for both.
    if (zone_) return date::floor<minutes>(zone_->to_sys(time, date::choose::earliest));
    return Instant(time.time_since_epoch() - fixedOffset_);
}

// The day depends on the scale: at 02:00 UTC on the 5th it is still the 4th at -8 hours.
date::local_days StationClock::today() const {
    const Instant now = date::floor<minutes>(std::chrono::system_clock::now());
    return civilDay(civil(now));
}

// Steps from one stretch of constant zone rules to the next and gives the changes after from and
// before to. A fixed offset has none.
std::vector<ClockChange> StationClock::changes(Instant from, Instant to) const {
    std::vector<ClockChange> found;
    if (!zone_) return found;
    Instant t = from;
    for (;;) {
        const date::sys_info info = zone_->get_info(t);
        // Rounded up, so that next lies at or after the change and the minute before it lies
        // before the change.
        const Instant next = date::ceil<minutes>(info.end);
        // The second test ends the loop if the zone's data give no later time to step to.
        if (next >= to || next <= t) break;
        const CivilTime before = civil(next - minutes(1));
        const CivilTime after = civil(next);
        // A new stretch may differ in neither offset nor abbreviation; it is then passed over, as
        // civil time shows no change.
        if (before.offset != after.offset || before.abbreviation != after.abbreviation)
            found.push_back(ClockChange{next, before, after});
        t = next;
    }
    return found;
}

// "%c%02ld:%02ld"
void appendOffsetText(std::string& out, minutes offset) {
    // The sign is written apart from the digits, as -30 minutes would lose it in the hours: 30 /
    // 60 is 0, and the text is -00:30.
    const long m = std::labs(offset.count());
    out += offset.count() < 0 ? '-' : '+';
    appendZeroPadded(out, m / 60, 2);
    out += ':';
    appendZeroPadded(out, m % 60, 2);
}

// "%04d-%02u-%02u"
void appendCivilDateText(std::string& out, const CivilTime& t) {
    const date::year_month_day ymd(civilDay(t));
    appendZeroPadded(out, static_cast<int>(ymd.year()), 4);
    out += '-';
    appendZeroPadded(out, static_cast<unsigned>(ymd.month()), 2);
    out += '-';
    appendZeroPadded(out, static_cast<unsigned>(ymd.day()), 2);
}

// "%02ld:%02ld"
void appendCivilClockText(std::string& out, const CivilTime& t) {
    // Rounding down to the day keeps this between 0 and 1439 for times before 1970 too.
    const minutes ofDay = t.time - date::floor<date::days>(t.time);
    appendZeroPadded(out, static_cast<long>(ofDay.count() / 60), 2);
    out += ':';
    appendZeroPadded(out, static_cast<long>(ofDay.count() % 60), 2);
}

// Gives, for example, 2024-03-05T07:09-08:00. The offset tells apart the two passes of an hour
// repeated when the clock goes back.
void appendIsoTimeText(std::string& out, const CivilTime& t) {
    appendCivilDateText(out, t);
    out += 'T';
    appendCivilClockText(out, t);
    appendOffsetText(out, t.offset);
}

std::string offsetText(minutes offset) {
    std::string text;
    appendOffsetText(text, offset);
    return text;
}

std::string civilDateText(const CivilTime& t) {
    std::string text;
    appendCivilDateText(text, t);
    return text;
}

std::string civilClockText(const CivilTime& t) {
    std::string text;
    appendCivilClockText(text, t);
    return text;
}

std::string isoTimeText(const CivilTime& t) {
    std::string text;
    appendIsoTimeText(text, t);
    return text;
}

// Three forms: UTC alone, PST (UTC-08:00) with an abbreviation, and UTC-08:00 without one.
std::string zoneLabel(const CivilTime& t) {
    const std::string utc = "UTC" + offsetText(t.offset);
    if (t.abbreviation == "UTC") return "UTC";
    return t.abbreviation.empty() ? utc : t.abbreviation + " (" + utc + ")";
}

date::local_days civilDay(const CivilTime& t) {
    return date::floor<date::days>(t.time);
}

const char* timeScaleName(TimeScale scale) {
    switch (scale) {
        case TimeScale::LOCAL:
            return "local";
        case TimeScale::STANDARD:
            return "standard";
        case TimeScale::UTC:
            break;
    }
    return "utc";
}

}  // namespace tw
