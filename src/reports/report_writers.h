#pragma once
// The reports of a prediction: text for people, csv and json for programs, iCalendar for
// calendars. Each writes every event type through the type table.
#include <chrono>
#include <optional>
#include <string>

#include "forecast/station_prediction.h"
#include "modules/calendar_module.h"

namespace tw {

// The csv heading, the same for one station or many.
inline constexpr const char* PREDICT_CSV_HEADING =
    "station_id,subregion,slot,name,latitude,longitude,tz,time,type,height,unit,datum,"
    "country_code";

std::string writeTextReport(const PredictionReport& report);
std::string writeCsvReport(const PredictionReport& report);
std::string writeJsonReport(const PredictionReport& report);
// A calendar is written in pieces: its frame, named for its station when it has only one, and
// the events of the stations between; stamp is when the calendar was made (its DTSTAMP). A
// calendar subscribed to says how often to fetch it again (refresh).
CalendarFrame writeIcsFrame(const std::optional<std::string>& onlyStation,
                            std::optional<std::chrono::minutes> refresh = std::nullopt);
std::string writeIcsEvents(const PredictionReport& report, Instant stamp);
// The whole calendar.
std::string writeIcsReport(const PredictionReport& report, Instant stamp);

// A height as csv and json give it: to hundredths of the unit, from the height in feet; empty
// when unknown.
std::optional<std::string> dataHeightText(const PredictionEvent& e, PredictUnits units);
// The same appended to out; false, with nothing appended, when unknown.
bool appendDataHeight(std::string& out, const PredictionEvent& e, PredictUnits units);
// A height as text and calendars show it: a high or low water to tenths (the tables' own
// rounding at the chart datum), a level or a mark to hundredths.
std::optional<std::string> shownHeightText(const PredictionEvent& e, PredictUnits units);
bool appendShownHeight(std::string& out, const PredictionEvent& e, PredictUnits units);
// Degrees to five decimals, as the station index gives them.
std::string degreesText(double degrees);

}  // namespace tw
