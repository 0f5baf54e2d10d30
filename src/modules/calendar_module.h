#pragma once
// Calendars (libical, which brings ICU) as the program loads them: from a module, so that
// only a run that writes a calendar maps those libraries.
#include <cstdint>
#include <memory>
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

// A VCALENDAR that events are added to in order.
class Calendar {
  public:
    virtual ~Calendar() = default;
    virtual void add(const CalendarEvent& event) = 0;
    // The calendar as iCalendar text.
    virtual std::string text() const = 0;
};

class CalendarModule {
  public:
    // productId goes into PRODID, name into X-WR-CALNAME.
    virtual std::unique_ptr<Calendar> newCalendar(const std::string& productId,
                                                  const std::string& name) const = 0;

  protected:
    ~CalendarModule() = default;
};

// Loaded on first use; throws ModuleUnavailable.
const CalendarModule& calendarModule();

}  // namespace tw
