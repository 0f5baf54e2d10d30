#pragma once
// The period of a prediction in the chosen time scale, and the engine runs that cover
// it: one for each calendar month, so that an event does not depend on the period asked.
#include <chrono>
#include <cstdint>
#include <vector>

#include "common/calendar.h"
#include "common/substation_record.h"
#include "forecast/forecast_request.h"
#include "forecast/station_clock.h"

namespace tw {

struct PredictionPeriod {
    date::local_days first;  // the day from lies in
    int days = 1;            // from the first day to the one the period's last minute lies in
    Instant from;            // the first instant: of the first day, or the instant asked
    Instant to;              // the first instant after the period
    bool wholeDays = true;   // from and to are the starts of days
};

// Throws RequestFailure (bad request) for an end before the start, more than 366 days, or a
// time outside the years the engine computes.
PredictionPeriod resolvePeriod(const ForecastRequest& request, const StationClock& clock);

// How far from the ends of an engine run its events are complete: the search begins an hour
// into the run and stops an hour before its end, and a station's time differences move events
// further in.
struct RunMargins {
    std::chrono::minutes lead{0};
    std::chrono::minutes trail{0};
};
RunMargins runMargins(const SubstationRecord& station);

struct EngineChunk {
    CalendarDate start;  // the engine's start date, in the station's standard time
    int16_t days = 1;
    Instant origin;  // 0 h of the day before the start: the engine's minute 0
    // The instants whose events come from this run; the first and the last run reach as far
    // as their events are complete, so that the events around the period are known too.
    Instant from;
    Instant to;
    // Where the run's events are complete.
    Instant completeFrom;
    Instant completeTo;
};

// How much of a month one run covers: a tide's month holds well under the engine's 300 events;
// a current turns twice as often and more, so its runs take half a month (the 1st to the 15th,
// the 16th to the month's end).
enum class RunLength : uint8_t { MONTH, HALF_MONTH };

// Runs in time order, one a calendar month (or half month) of the station's standard time,
// whatever the period: each event then comes from the same run for every period that holds it,
// and has the same time, height and type in all of them.
std::vector<EngineChunk> planEngineChunks(const PredictionPeriod& period, const StationClock& clock,
                                          RunMargins margins, RunLength length = RunLength::MONTH);

}  // namespace tw
