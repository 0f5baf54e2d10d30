#pragma once
// A request for predictions: the stations, the period, the time scale, the units and what
// joins the highs and lows. Plain values, as a front end has checked them alone; what needs
// the data (the stations, the days at a station) is checked by the forecast.
#include <date/date.h>

#include <cstdint>
#include <optional>
#include <string>

#include "stations/station_choice.h"

namespace tw {

enum class TimeScale : uint8_t { LOCAL, STANDARD, UTC };
enum class PredictUnits : uint8_t { FEET, METRES };

inline constexpr int MAX_FORECAST_DAYS = 366;
inline constexpr int FIRST_YEAR = 1901;
inline constexpr int LAST_YEAR = 2099;

// A day named in a request: a date, or today or tomorrow at the station.
struct DayChoice {
    enum class Kind : uint8_t { DATE, TODAY, TOMORROW };
    Kind kind = Kind::TODAY;
    date::year_month_day date{};
};

// A level whose crossings are asked for, in the number's own unit when it names one.
struct MarkLevel {
    double value = 0.0;
    std::optional<PredictUnits> unit;  // "3ft", "0.9m"; empty for a bare number
};

struct ForecastRequest {
    StationChoice stations;
    DayChoice start;
    std::optional<int> days;       // the number of days, else one unless end is given
    std::optional<DayChoice> end;  // the last day of the period
    TimeScale time = TimeScale::LOCAL;
    PredictUnits units = PredictUnits::FEET;
    std::optional<int> levelsStepMinutes;  // water levels instead of the highs and lows
    bool sun = false;
    bool moon = false;
    std::optional<MarkLevel> mark;
    std::optional<int> jobs;  // worker threads; empty for one a core
};

const char* unitName(PredictUnits units);  // "ft", "m"
// The mark in feet, the unit the water level curve gives.
double markFeet(const MarkLevel& mark, PredictUnits units);

}  // namespace tw
