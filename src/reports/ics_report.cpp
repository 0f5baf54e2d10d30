/*
 * Turns tide predictions into iCalendar text by way of the calendar module. A calendar is a
 * frame's opening, the events of each station and the frame's closing; the frame and the events
 * can be had apart, or joined as a whole report. Events without a known time, and tides without a
 * height, are left out before the module sees them.
 */
#include <vector>

#include "modules/calendar_module.h"
#include "reports/report_writers.h"

namespace tw {

namespace {

std::int64_t epochSeconds(Instant t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The part of a UID that names the station: its database id, else its file and slot.
std::string stationKey(const CatalogueStation& s) {
    std::string key = s.id.empty() ? "subregion-" + s.label() : s.id;
    for (char& c : key) {
        // Compared as ASCII ranges, so that the result does not hang on the locale. Each byte of a
        // character beyond ASCII becomes its own '-', and "a/b c" becomes "a-b-c".
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain) c = '-';
    }
    return key;
}

// Calendars get what has a time, and a tide only with its height.
bool belongsInCalendar(const PredictionEvent& e) {
    return e.timeKnown && (e.feet || !eventTypeInfo(e.type).tide);
}

CalendarEvent calendarEvent(const StationPrediction& p, const PredictionEvent& e, Instant stamp) {
    const CatalogueStation& s = p.station;
    const EventTypeInfo& type = eventTypeInfo(e.type);
    // Empty when there is no height to show; summary and description then leave out the number and
    // its unit alike.
    const std::optional<std::string> height = shownHeightText(e, p.units);
    const std::string heightPart = height ? " " + *height + " " + unitName(p.units) : std::string();
    const CivilTime local = p.clock.civil(e.instant);

    CalendarEvent event;
    // Built from the UTC minute, the type and the station, not from the stamp, so a later export
    // of the same event at the same minute has the same UID and a calendar can update it instead
    // of adding a second. A change to this form would make known events look new.
    event.uid = date::format("%Y%m%dT%H%MZ", e.instant) + "-" + type.name + "-" + stationKey(s) +
                "@tidewatch";
    event.stamp = epochSeconds(stamp);
    event.start = epochSeconds(e.instant);
    event.summary = std::string(type.title) + heightPart + ", " + s.name;
    event.description = std::string(type.title) + " at " + s.name + " (" + s.label() +
                        (s.id.empty() ? "" : ", " + s.id) + ")";
    if (height)
        event.description += ": " + *height + " " + unitName(p.units) +
                             (p.datum.name.empty() ? "" : " above " + p.datum.name);
    // The start is given in seconds since the epoch, so the station's own clock time and zone are
    // told only in this text.
    event.description += ", " + civilClockText(local) + " " + zoneLabel(local) + ".";
    // Blanks alone are no place, and calendars read such a LOCATION as one without a value.
    if (s.name.find_first_not_of(' ') != std::string::npos) event.location = s.name;
    event.latitude = s.position.latitude;
    event.longitude = s.position.longitude;
    return event;
}

}  // namespace

CalendarFrame writeIcsFrame(const std::optional<std::string>& onlyStation,
                            std::optional<std::chrono::minutes> refresh) {
    std::string name = "Tides";
    if (onlyStation) name += ": " + *onlyStation;
    CalendarFrame frame =
        calendarModule().frame("-//tidewatch//tidewatch " TIDEWATCH_VERSION "//EN", name);
    if (refresh) {
        // RFC 7986's property and the older one that calendar programs still read.
        const std::string duration = "PT" + std::to_string(refresh->count()) + "M";
        // The interval is written in minutes however long it is: 6 hours is PT360M. Both lines
        // join the opening because calendar properties stand ahead of the events, and they end in
        // CRLF as iCalendar requires.
        frame.opening += "REFRESH-INTERVAL;VALUE=DURATION:" + duration + "\r\n";
        frame.opening += "X-PUBLISHED-TTL:" + duration + "\r\n";
    }
    return frame;
}

std::string writeIcsEvents(const PredictionReport& report, Instant stamp) {
    std::string out;
    for (const StationPrediction& p : report.stations) {
        std::vector<CalendarEvent> events;
        for (const PredictionEvent& e : p.events)
            if (belongsInCalendar(e)) events.push_back(calendarEvent(p, e, stamp));
        // One call a station, so only one station's events are held as objects at a time.
        out += calendarModule().events(events);
    }
    return out;
}

std::string writeIcsReport(const PredictionReport& report, Instant stamp) {
    const CalendarFrame frame = writeIcsFrame(
        report.stations.size() == 1 ? std::optional(report.stations.front().station.name)
                                    : std::nullopt);
    // The frame takes its name from the station only when the report has exactly one; with none or
    // several it is plain "Tides".
    return frame.opening + writeIcsEvents(report, stamp) + frame.closing;
}

}  // namespace tw
