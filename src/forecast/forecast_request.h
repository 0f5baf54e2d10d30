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
// The unit asked for: each station's own (feet at US stations, metres elsewhere), or one for all.
enum class UnitsChoice : uint8_t { AUTO, FEET, METRES };

inline constexpr int MAX_FORECAST_DAYS = 366;
inline constexpr int MAX_FORECAST_HOURS = MAX_FORECAST_DAYS * 24;
inline constexpr int FIRST_YEAR = 1901;
inline constexpr int LAST_YEAR = 2099;

// A moment named in a request: a whole day (a date, or today, tomorrow or yesterday at the
// station), the present minute, or a clock time of a date, in the station's time scale unless
// it gives its own offset.
struct TimeChoice {
    enum class Kind : uint8_t { DATE, TODAY, TOMORROW, YESTERDAY, NOW, CLOCK_TIME };
    Kind kind = Kind::TODAY;
    date::year_month_day date{};                 // DATE, CLOCK_TIME
    std::chrono::minutes minuteOfDay{0};         // CLOCK_TIME
    std::optional<std::chrono::minutes> offset;  // CLOCK_TIME with +HH:MM or Z: east positive

    // A day, not an instant: as an end, the day is included.
    bool namesDay() const { return kind != Kind::NOW && kind != Kind::CLOCK_TIME; }
};

// A level whose crossings are asked for, in the number's own unit when it names one.
struct MarkLevel {
    double value = 0.0;
    std::optional<PredictUnits> unit;  // "3ft", "0.9m"; empty for a bare number
};

// A request's period as the command line and the server take it, for tides and currents alike.
struct RequestPeriod {
    TimeChoice start;
    // The length: a number of days (calendar days after a day, 24 hours each after an
    // instant), of hours, or an end; one day when none is given.
    std::optional<int> days;
    std::optional<int> hours;
    std::optional<TimeChoice> end;  // a day is the last day; an instant is the first one after
    TimeScale time = TimeScale::LOCAL;
};

struct ForecastRequest : RequestPeriod {
    StationChoice stations;
    UnitsChoice units = UnitsChoice::AUTO;
    // A vertical datum the stations list ("MSL"); empty for each station's chart datum.
    std::string datum;
    std::optional<int> levelsStepMinutes;  // water levels instead of the highs and lows
    // Also the water level every this many minutes over the whole period, its end included,
    // beside the events: the curve a chart draws.
    std::optional<int> curveStepMinutes;
    bool sun = false;
    bool moon = false;
    // The moon's four phases without its rises and sets (which moon includes).
    bool moonPhases = false;
    std::optional<MarkLevel> mark;
    std::optional<int> jobs;  // worker threads; empty for one a core
};

const char* unitName(PredictUnits units);  // "ft", "m"
// The mark in feet, the unit the water level curve gives; a bare number is in units.
double markFeet(const MarkLevel& mark, PredictUnits units);

}  // namespace tw
