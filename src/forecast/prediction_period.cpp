#include "forecast/prediction_period.h"

#include <algorithm>

#include "common/prediction_request.h"
#include "common/request_failure.h"
#include "engine/engine_state.h"

namespace tw {

namespace {

using std::chrono::hours;
using std::chrono::minutes;

[[noreturn]] void failBadRequest(const std::string& message) {
    failRequest(FailureKind::BAD_REQUEST, message);
}

std::string dayText(date::local_days day) {
    return date::format("%F", day);
}

date::local_days chosenDay(const DayChoice& choice, const StationClock& clock) {
    switch (choice.kind) {
        case DayChoice::Kind::DATE:
            return date::local_days(choice.date);
        case DayChoice::Kind::TODAY:
            return clock.today();
        case DayChoice::Kind::TOMORROW:
            break;
    }
    return clock.today() + date::days(1);
}

bool withinEngineYears(date::local_days day) {
    const int year = static_cast<int>(date::year_month_day(day).year());
    return year >= FIRST_YEAR && year <= LAST_YEAR;
}

CalendarDate calendarDate(date::local_days day) {
    const date::year_month_day ymd(day);
    return CalendarDate{static_cast<int16_t>(static_cast<unsigned>(ymd.month())),
                        static_cast<int16_t>(static_cast<unsigned>(ymd.day())),
                        static_cast<int16_t>(static_cast<int>(ymd.year()))};
}

minutes knownOffset(int16_t hoursPart, int16_t minutesPart) {
    const int16_t offset = timeOffsetMinutes(hoursPart, minutesPart);
    return minutes(offset == UNKNOWN_VALUE ? 0 : offset);
}

// The engine run whose complete events cover [from, to). It starts on the range's first date
// where it can, so that the same dates make the same run in every time scale (the engine's
// astronomical arguments are those of the day before its start).
struct RunPlan {
    date::local_days start;
    int days;
};

RunPlan runFor(date::local_days first, Instant from, Instant to, const StationClock& clock,
               RunMargins m) {
    // Standard time as a local time: the engine's own clock.
    const auto standard = [&](Instant t) {
        return LocalMinute(t.time_since_epoch()) + clock.standardOffset();
    };
    date::local_days start = first;
    if (LocalMinute(start - date::days(1)) + m.lead > standard(from))
        start = date::floor<date::days>(standard(from) - m.lead) + date::days(1);
    const LocalMinute origin(start - date::days(1));
    int days = 1;
    while (origin + hours(days * 24 + SPAN_EXTRA_HOURS) - m.trail < standard(to)) ++days;
    return RunPlan{start, days};
}

void planRange(date::local_days first, date::local_days last, const StationClock& clock,
               RunMargins margins, std::vector<EngineChunk>& out) {
    const Instant from = clock.startOfDay(first);
    const Instant to = clock.startOfDay(last);
    const RunPlan plan = runFor(first, from, to, clock, margins);
    const int rangeDays = (last - first).count();
    if (plan.days > MAX_PERIOD_DAYS && rangeDays > 1) {
        // Only stations with large time differences come here.
        const date::local_days middle = first + date::days(rangeDays / 2);
        planRange(first, middle, clock, margins, out);
        planRange(middle, last, clock, margins, out);
        return;
    }
    if (!withinEngineYears(plan.start))
        failBadRequest(
            "the period reaches beyond the years 1901 to 2099 that tides are computed for");
    EngineChunk chunk;
    chunk.start = calendarDate(plan.start);
    // Never shorter than the range: the run of a short period is then the printout's own.
    chunk.days = static_cast<int16_t>(std::min(std::max(plan.days, rangeDays), MAX_PERIOD_DAYS));
    chunk.origin = Instant(
        (LocalMinute(plan.start - date::days(1)) - clock.standardOffset()).time_since_epoch());
    chunk.from = from;
    chunk.to = to;
    chunk.completeFrom = chunk.origin + margins.lead;
    chunk.completeTo =
        chunk.origin + std::chrono::hours(chunk.days * 24 + SPAN_EXTRA_HOURS) - margins.trail;
    out.push_back(chunk);
}

}  // namespace

PredictionPeriod resolvePeriod(const ForecastRequest& request, const StationClock& clock) {
    PredictionPeriod p;
    p.first = chosenDay(request.start, clock);
    if (request.end) {
        const date::local_days last = chosenDay(*request.end, clock);
        if (last < p.first)
            failBadRequest("--end " + dayText(last) + " is before the start " + dayText(p.first));
        const int days = (last - p.first).count() + 1;
        if (days > MAX_FORECAST_DAYS)
            failBadRequest("the period from " + dayText(p.first) + " to " + dayText(last) + " is " +
                           std::to_string(days) + " days; at most 366");
        p.days = days;
    } else if (request.days) {
        p.days = *request.days;
    }
    if (!withinEngineYears(p.first) || !withinEngineYears(p.first + date::days(p.days - 1)))
        failBadRequest("the period " + dayText(p.first) + " to " +
                       dayText(p.first + date::days(p.days - 1)) +
                       " lies outside the years 1901 to 2099");
    p.from = clock.startOfDay(p.first);
    p.to = clock.startOfDay(p.first + date::days(p.days));
    return p;
}

RunMargins runMargins(const SubstationRecord& station) {
    const minutes high = knownOffset(station.highWaterTimeHours, station.highWaterTimeMinutes);
    const minutes low = knownOffset(station.lowWaterTimeHours, station.lowWaterTimeMinutes);
    const minutes edge(120);
    return RunMargins{edge + std::max({minutes(0), high, low}),
                      edge + std::max({minutes(0), -high, -low})};
}

std::vector<EngineChunk> planEngineChunks(const PredictionPeriod& period, const StationClock& clock,
                                          RunMargins margins) {
    std::vector<EngineChunk> chunks;
    const date::local_days end = period.first + date::days(period.days);
    if (period.days <= MAX_PERIOD_DAYS) {
        planRange(period.first, end, clock, margins, chunks);
    } else {
        date::local_days first = period.first;
        while (first < end) {
            const date::year_month_day ymd(first);
            const date::local_days nextMonth(ymd.year() / ymd.month() / 1 + date::months(1));
            const date::local_days last = std::min(nextMonth, end);
            planRange(first, last, clock, margins, chunks);
            first = last;
        }
    }
    // The first and last runs reach out as far as they are complete.
    chunks.front().from = chunks.front().completeFrom;
    chunks.back().to = chunks.back().completeTo;
    return chunks;
}

}  // namespace tw
