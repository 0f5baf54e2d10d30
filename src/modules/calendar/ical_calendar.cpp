// The calendar module: iCalendar text through libical, and the module's entry point.
#include <libical/ical.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "modules/calendar_module.h"

namespace {

icaltimetype utcTime(std::int64_t seconds) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(seconds), 0,
                                         icaltimezone_get_utc_timezone());
}

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

class IcalCalendar final : public tw::Calendar {
  public:
    IcalCalendar(const std::string& productId, const std::string& name)
        : calendar_(icalcomponent_new_vcalendar()) {
        icalcomponent_add_property(calendar_.get(), icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar_.get(), icalproperty_new_prodid(productId.c_str()));
        icalcomponent_add_property(calendar_.get(), icalproperty_new_calscale("GREGORIAN"));
        icalproperty* calendarName = icalproperty_new_x(name.c_str());
        icalproperty_set_x_name(calendarName, "X-WR-CALNAME");
        icalcomponent_add_property(calendar_.get(), calendarName);
    }

    void add(const tw::CalendarEvent& e) override {
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(e.uid.c_str()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(utcTime(e.stamp)));
        icalcomponent_add_property(event, icalproperty_new_dtstart(utcTime(e.start)));
        icalcomponent_add_property(event, icalproperty_new_summary(e.summary.c_str()));
        icalcomponent_add_property(event, icalproperty_new_description(e.description.c_str()));
        if (!e.location.empty())
            icalcomponent_add_property(event, icalproperty_new_location(e.location.c_str()));
        icalcomponent_add_property(event,
                                   icalproperty_new_geo(icalgeotype{e.latitude, e.longitude}));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar_.get(), event);
    }

    std::string text() const override {
        char* text = icalcomponent_as_ical_string_r(calendar_.get());
        std::string out = text ? text : "";
        std::free(text);
        return out;
    }

  private:
    std::unique_ptr<icalcomponent, ComponentFree> calendar_;
};

class Ical final : public tw::CalendarModule {
  public:
    std::unique_ptr<tw::Calendar> newCalendar(const std::string& productId,
                                              const std::string& name) const override {
        return std::make_unique<IcalCalendar>(productId, name);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* tidewatch_calendar_module(
    const char* programVersion) {
    static const Ical ical;
    const tw::CalendarModule* module = &ical;
    return std::strcmp(programVersion, TIDEWATCH_VERSION) == 0 ? module : nullptr;
}
