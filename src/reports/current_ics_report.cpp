/*
 * Turns predicted currents into calendar events and hands them to the calendar module, which
 * produces the iCalendar text. The frame is made apart from the events, so events can be written
 * report by report within one calendar. Each event takes its times from the instant itself and
 * uses the station's clock only for the words of its description.
 */
#include <vector>

#include "reports/current_head.h"
#include "reports/current_report_writers.h"

namespace tw {

namespace {

std::int64_t epochSeconds(Instant t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The part of a UID that names the station: its database id, in the characters a UID keeps.
std::string stationKey(const CurrentStation& s) {
    std::string key = s.id;
    for (char& c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        // Works byte by byte: "noaa/ab1" becomes "noaa-ab1", and a letter of two bytes becomes two
        // hyphens.
        if (!plain) c = '-';
    }
    return key;
}

CalendarEvent calendarEvent(const CurrentReport& report, const CurrentPrediction& p,
                            const CurrentEvent& e, Instant stamp) {
    const CurrentStation& s = p.station;
    const EventTypeInfo& type = eventTypeInfo(e.type);
    // Slacks and events of the sun or moon show no speed, even if a value is present.
    const bool speed = e.knots && !isSlackType(e.type) && isCurrentType(e.type);
    const std::string speedPart =
        speed ? " " + speedText(*e.knots, report.units, shownSpeedDecimals(report.units)) + " " +
                    speedUnitName(report.units)
              : std::string();
    const std::optional<double> direction = flowDirection(s, e);
    const CivilTime local = p.clock.civil(e.instant);

    CalendarEvent event;
    // Made only from the UTC time, type and station, so the same prediction gets the same UID on a
    // later run and a calendar can recognise it. The stamp stays out because it may differ between
    // runs.
    event.uid = date::format("%Y%m%dT%H%MZ", e.instant) + "-" + type.name + "-" + stationKey(s) +
                "@tidewatch";
    event.stamp = epochSeconds(stamp);
    event.start = epochSeconds(e.instant);
    event.summary = std::string(type.title) + speedPart + ", " + s.name;
    event.description = std::string(type.title) + " at " + s.name + " (" + s.id + ")";
    // speedPart begins with a space meant for the summary, which is dropped after the colon.
    if (speed) event.description += ": " + speedPart.substr(1);
    if (direction)
        event.description +=
            (speed ? " toward " : ": toward ") + directionText(direction) + "° true";
    event.description += ", " + civilClockText(local) + " " + zoneLabel(local) + ".";
    event.location = s.name;
    event.latitude = s.position.latitude;
    event.longitude = s.position.longitude;
    return event;
}

}  // namespace

CalendarFrame writeCurrentIcsFrame(const std::optional<std::string>& onlyStation) {
    std::string name = "Currents";
    // The calendar carries a station's name only when it is given one.
    if (onlyStation) name += ": " + *onlyStation;
    return calendarModule().frame("-//tidewatch//tidewatch " TIDEWATCH_VERSION "//EN", name);
}

std::string writeCurrentIcsEvents(const CurrentReport& report, Instant stamp) {
    std::string out;
    for (const CurrentPrediction& p : report.stations) {
        std::vector<CalendarEvent> events;
        for (const CurrentEvent& e : p.events) events.push_back(calendarEvent(report, p, e, stamp));
        // The module is called once per station with that station's events, and the pieces are
        // joined in report order.
        out += calendarModule().events(events);
    }
    return out;
}

}  // namespace tw
