#pragma once
// The reports of a current prediction: text for people, as printed current tables are, csv and
// json for programs, iCalendar for calendars.
#include <optional>
#include <string>
#include <vector>

#include "forecast/current_run.h"
#include "modules/calendar_module.h"
#include "stations/geo_position.h"

namespace tw {

struct CurrentReport {
    SpeedUnit units = SpeedUnit::KNOTS;
    std::optional<GeoPosition> near;
    std::vector<CurrentPrediction> stations;
};

// The csv heading, the same for one station or many.
inline constexpr const char* CURRENTS_CSV_HEADING =
    "station_id,name,country_code,latitude,longitude,tz,bin,time,type,speed,direction,unit";

std::string writeCurrentText(const CurrentReport& report);
std::string writeCurrentCsv(const CurrentReport& report);
std::string writeCurrentJson(const CurrentReport& report);
// A calendar in pieces, as the tides' is.
CalendarFrame writeCurrentIcsFrame(const std::optional<std::string>& onlyStation);
std::string writeCurrentIcsEvents(const CurrentReport& report, Instant stamp);

}  // namespace tw
