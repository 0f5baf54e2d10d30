#pragma once
// What `tidewatch predict` found, ready for the text, csv and json writers.
#include <optional>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/tide_event_list.h"

namespace tw {

struct PredictedEvent {
    CalendarDate date;
    std::optional<int> minuteOfDay;  // empty when the station's time difference is unknown
    ExtremumKind kind = ExtremumKind::LOW;
    std::optional<float> height;  // tenths of the unit; empty when unknown
};

struct StationPrediction {
    int stationId = 0;  // the slot in the subregion file
    std::string name;
    std::string referenceStation;
    std::string utcOffset;  // "UTC-08:00"
    std::vector<PredictedEvent> events;
};

struct PredictionReport {
    std::string subregionCode;
    std::string subregionName;
    std::string unit;  // "ft" or "m"
    CalendarDate start;
    int days = 1;
    std::vector<StationPrediction> stations;
};

// A station file's time zone (hours, or hundredths of an hour beyond 20) as "UTC+05:30".
std::string utcOffsetText(int16_t timeZone);
std::string dateText(CalendarDate date);               // YYYY-MM-DD
std::string timeText(std::optional<int> minuteOfDay);  // HH:MM, or empty
std::string heightText(std::optional<float> height);   // one decimal, or empty
const char* kindText(ExtremumKind kind);               // "high" or "low"
// Text from a data file made safe for any output: control bytes become '?', code-page-437
// bytes their Unicode characters in UTF-8.
std::string displayText(const std::string& raw);

std::string writeTextReport(const PredictionReport& report);
std::string writeCsvReport(const PredictionReport& report);
std::string writeJsonReport(const PredictionReport& report);

}  // namespace tw
