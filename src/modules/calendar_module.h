#pragma once
// Calendars (libical, which brings ICU) as the program loads them: from a module, so that
// only a run that writes a calendar maps those libraries.
#include <cstdint>
#include <span>
#include <string>

namespace tw {

// One VEVENT; times in seconds since the epoch, UTC.
struct CalendarEvent {
    std::string uid;
    std::int64_t stamp = 0;
    std::int64_t start = 0;
    std::string summary;
    std::string description;
    std::string location;  // empty: none
    double latitude = 0.0;
    double longitude = 0.0;
};

// A VCALENDAR's text around its events: BEGIN:VCALENDAR and the calendar's own properties,
// and END:VCALENDAR.
struct CalendarFrame {
    std::string opening;
    std::string closing;
};

// A calendar is made in pieces, so that none is held whole: its frame, and its events a few at
// a time to go between, in order.
class CalendarModule {
  public:
    // productId goes into PRODID, name into X-WR-CALNAME.
    virtual CalendarFrame frame(const std::string& productId, const std::string& name) const = 0;
    // The events' VEVENTs one after another. From any thread (libical's part of the work is
    // done one thread at a time).
    virtual std::string events(std::span<const CalendarEvent> events) const = 0;

  protected:
    ~CalendarModule() = default;
};

// Loaded on first use; throws ModuleUnavailable.
const CalendarModule& calendarModule();

}  // namespace tw
