// The calendar writer on made-up predictions, names with every byte: the calendar parses, with
// an event for each event that has a time (a tide only with its height), in order, each at its
// instant; from the catalogue's texts it reads back without an error, holds no control byte but
// its line ends, and each event's location is the station's name.
#include <libical/ical.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_promise.h"
#include "made_up_report.h"
#include "modules/calendar_module.h"
#include "reports/report_writers.h"

extern "C" const void* tidewatch_calendar_module(const char* programVersion);

// The calendar module is linked into this target: the program loads it from beside itself.
const tw::CalendarModule& tw::calendarModule() {
    static const auto* module =
        static_cast<const CalendarModule*>(tidewatch_calendar_module(TIDEWATCH_VERSION));
    return *module;
}

namespace {

bool inCalendar(const tw::PredictionEvent& e) {
    return e.timeKnown && (e.feet || !tw::eventTypeInfo(e.type).tide);
}

std::int64_t epochSeconds(tw::Instant t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// libical's reader drops the blanks at either end of a value.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text.substr(std::min(text.size(), text.find_first_not_of(' ')));
}

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

void checkCalendar(const tw::fuzz::MadeUpReport& made) {
    const std::string text = tw::writeIcsReport(made.report, tw::Instant{});
    if (made.catalogueTexts) FUZZ_REQUIRE(tw::fuzz::withoutControls(text, "\r\n"));
    const std::unique_ptr<icalcomponent, ComponentFree> calendar(
        icalparser_parse_string(text.c_str()));
    FUZZ_REQUIRE(calendar && icalcomponent_isa(calendar.get()) == ICAL_VCALENDAR_COMPONENT);
    // Any bytes at all may make properties libical drops; the catalogue's texts never may.
    if (made.catalogueTexts) FUZZ_REQUIRE(icalcomponent_count_errors(calendar.get()) == 0);
    icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    for (const tw::StationPrediction& p : made.report.stations) {
        for (const tw::PredictionEvent& e : p.events) {
            if (!inCalendar(e)) continue;
            FUZZ_REQUIRE(event != nullptr);
            const icaltimetype start = icalcomponent_get_dtstart(event);
            FUZZ_REQUIRE(icaltime_as_timet_with_zone(start, icaltimezone_get_utc_timezone()) ==
                         epochSeconds(e.instant));
            if (made.catalogueTexts) {
                // A name of blanks alone gives no location.
                const char* location = icalcomponent_get_location(event);
                const std::string name = trimmed(p.station.name);
                FUZZ_REQUIRE(name.empty() ? location == nullptr
                                          : location != nullptr && trimmed(location) == name);
            }
            event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        }
    }
    FUZZ_REQUIRE(event == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    checkCalendar(tw::fuzz::madeUpReport(in, tw::fuzz::zones()));
    return 0;
}
