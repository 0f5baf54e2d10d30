// The calendar module: iCalendar text through libical, and the module's entry point.
#include <libical/ical.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

#include "common/content_lines.h"
#include "modules/calendar_module.h"

namespace {

// libical 3.0 is not safe on several threads at once (GEO is written through setlocale, its
// lists count themselves in unguarded globals): its work is done one thread at a time.
std::mutex libicalLock;

icaltimetype utcTime(std::int64_t seconds) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(seconds), 0,
                                         icaltimezone_get_utc_timezone());
}

// A property's line as libical writes it; the property is freed. A component's text is its
// BEGIN line, its properties' lines in order and its END line: an event is written a property
// at a time, nothing of the calendar held in libical.
std::string propertyText(icalproperty* property) {
    char* text = icalproperty_as_ical_string_r(property);
    std::string out = text ? text : "";
    std::free(text);
    icalproperty_free(property);
    return out;
}

// libical 3.0 folds a line that just fills its last piece between its CR and its LF: the folds
// are made anew.
std::string folded(const std::string& libicalText) {
    return tw::refoldContentLines(libicalText);
}

bool samePlace(const tw::CalendarEvent& a, const tw::CalendarEvent& b) {
    return a.location == b.location && a.latitude == b.latitude && a.longitude == b.longitude;
}

class Ical final : public tw::CalendarModule {
  public:
    tw::CalendarFrame frame(const std::string& productId, const std::string& name) const override {
        std::string opening = "BEGIN:VCALENDAR\r\n";
        {
            const std::lock_guard<std::mutex> lock(libicalLock);
            opening += propertyText(icalproperty_new_version("2.0"));
            opening += propertyText(icalproperty_new_prodid(productId.c_str()));
            opening += propertyText(icalproperty_new_calscale("GREGORIAN"));
            icalproperty* calendarName = icalproperty_new_x(name.c_str());
            icalproperty_set_x_name(calendarName, "X-WR-CALNAME");
            opening += propertyText(calendarName);
        }
        return {folded(opening), "END:VCALENDAR\r\n"};
    }

    std::string events(std::span<const tw::CalendarEvent> events) const override {
        std::string text;
        {
            const std::lock_guard<std::mutex> lock(libicalLock);
            // What most events share with the one before is written once: the stamp, and the
            // place with TRANSP.
            std::optional<std::int64_t> stamp;
            std::string stampText;
            const tw::CalendarEvent* place = nullptr;
            std::string placeText;
            for (const tw::CalendarEvent& e : events) {
                if (stamp != e.stamp) {
                    stamp = e.stamp;
                    stampText = propertyText(icalproperty_new_dtstamp(utcTime(e.stamp)));
                }
                if (!place || !samePlace(*place, e)) {
                    place = &e;
                    // An empty location is none: calendars read LOCATION without a value as
                    // a fault.
                    placeText =
                        (e.location.empty()
                             ? std::string()
                             : propertyText(icalproperty_new_location(e.location.c_str()))) +
                        propertyText(icalproperty_new_geo(icalgeotype{e.latitude, e.longitude})) +
                        propertyText(icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
                }
                text += "BEGIN:VEVENT\r\n";
                text += propertyText(icalproperty_new_uid(e.uid.c_str()));
                text += stampText;
                text += propertyText(icalproperty_new_dtstart(utcTime(e.start)));
                text += propertyText(icalproperty_new_summary(e.summary.c_str()));
                text += propertyText(icalproperty_new_description(e.description.c_str()));
                text += placeText;
                text += "END:VEVENT\r\n";
            }
        }
        return folded(text);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* tidewatch_calendar_module(
    const char* programVersion) {
    static const Ical ical;
    const tw::CalendarModule* module = &ical;
    return std::strcmp(programVersion, TIDEWATCH_VERSION) == 0 ? module : nullptr;
}
