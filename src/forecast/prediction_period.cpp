#include "forecast/prediction_period.h"

#include <algorithm>

#include "common/prediction_request.h"
#include "common/request_failure.h"
#include "engine/engine_state.h"

namespace tw {

namespace {

using std::chrono::minutes;

[[noreturn]] void failBadRequest(const std::string& message) {
    failRequest(FailureKind::BAD_REQUEST, message);
}

std::string dayText(date::local_days day) {
    return date::format("%F", day);
}

std::string minuteText(const CivilTime& t) {
    return civilDateText(t) + "T" + civilClockText(t);
}

date::local_days chosenDay(const TimeChoice& choice, const StationClock& clock) {
    switch (choice.kind) {
        case TimeChoice::Kind::TODAY:
            return clock.today();
        case TimeChoice::Kind::TOMORROW:
            return clock.today() + date::days(1);
        case TimeChoice::Kind::YESTERDAY:
            return clock.today() - date::days(1);
        default:
            break;
    }
    return date::local_days(choice.date);
}

// The instant of a moment that is not a whole day.
Instant chosenInstant(const TimeChoice& choice, const StationClock& clock) {
    if (choice.kind == TimeChoice::Kind::NOW)
        return date::floor<minutes>(std::chrono::system_clock::now());
    const LocalMinute local = LocalMinute(date::local_days(choice.date)) + choice.minuteOfDay;
    if (choice.offset) return Instant(local.time_since_epoch() - *choice.offset);
    return clock.instantOf(local);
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

// The instant a day of the station's standard time begins: the engine's own clock.
Instant standardInstant(date::local_days day, const StationClock& clock) {
    return Instant((LocalMinute(day) - clock.standardOffset()).time_since_epoch());
}

date::local_days standardDay(Instant t, const StationClock& clock) {
    return date::floor<date::days>(LocalMinute(t.time_since_epoch()) + clock.standardOffset());
}

// The engine run of the days from first to next of the station's standard time. It owns the
// events from the first day's first instant to the next day's, and finds them complete: its
// search reaches from the day before to two days after, further than any station's time
// differences move an event.
EngineChunk dayChunk(date::local_days first, date::local_days next, const StationClock& clock,
                     RunMargins margins) {
    EngineChunk chunk;
    chunk.start = calendarDate(first);
    chunk.days = static_cast<int16_t>((next - first).count());
    chunk.origin = standardInstant(first - date::days(1), clock);
    chunk.from = standardInstant(first, clock);
    chunk.to = standardInstant(next, clock);
    chunk.completeFrom = chunk.origin + margins.lead;
    chunk.completeTo =
        chunk.origin + std::chrono::hours(chunk.days * 24 + SPAN_EXTRA_HOURS) - margins.trail;
    return chunk;
}

// The runs of one calendar month.
void addMonthChunks(std::vector<EngineChunk>& chunks, date::year_month month,
                    const StationClock& clock, RunMargins margins, RunLength length) {
    const date::local_days first(month / 1);
    const date::local_days next((month + date::months(1)) / 1);
    if (length == RunLength::MONTH) {
        chunks.push_back(dayChunk(first, next, clock, margins));
        return;
    }
    const date::local_days middle(month / 16);
    chunks.push_back(dayChunk(first, middle, clock, margins));
    chunks.push_back(dayChunk(middle, next, clock, margins));
}

date::year_month monthOf(date::local_days day) {
    const date::year_month_day ymd(day);
    return ymd.year() / ymd.month();
}

}  // namespace

PredictionPeriod resolvePeriod(const ForecastRequest& request, const StationClock& clock) {
    PredictionPeriod p;
    const TimeChoice& start = request.start;
    p.wholeDays = start.namesDay();
    if (p.wholeDays) {
        const date::local_days first = chosenDay(start, clock);
        p.from = clock.startOfDay(first);
        if (request.end && request.end->namesDay()) {
            const date::local_days last = chosenDay(*request.end, clock);
            if (last < first)
                failBadRequest("--end " + dayText(last) + " is before the start " + dayText(first));
            const int days = (last - first).count() + 1;
            if (days > MAX_FORECAST_DAYS)
                failBadRequest("the period from " + dayText(first) + " to " + dayText(last) +
                               " is " + std::to_string(days) + " days; at most 366");
            p.to = clock.startOfDay(last + date::days(1));
        } else if (request.end) {
            p.to = chosenInstant(*request.end, clock);
            p.wholeDays = false;
        } else if (request.hours) {
            p.to = p.from + std::chrono::hours(*request.hours);
            p.wholeDays = false;
        } else {
            p.to = clock.startOfDay(first + date::days(request.days.value_or(1)));
        }
    } else {
        p.from = chosenInstant(start, clock);
        if (request.end && request.end->namesDay())
            p.to = clock.startOfDay(chosenDay(*request.end, clock) + date::days(1));
        else if (request.end)
            p.to = chosenInstant(*request.end, clock);
        else if (request.hours)
            p.to = p.from + std::chrono::hours(*request.hours);
        else
            p.to = p.from + date::days(request.days.value_or(1));
    }
    const CivilTime from = clock.civil(p.from);
    if (p.to <= p.from) {
        const CivilTime to = clock.civil(p.to);
        failBadRequest("--end " + minuteText(to) + " is not after the start " + minuteText(from));
    }
    // Whole days are counted as days: a year across a daylight-saving change is an hour off.
    if (!p.wholeDays && p.to - p.from > std::chrono::hours(MAX_FORECAST_HOURS)) {
        const CivilTime to = clock.civil(p.to);
        failBadRequest("the period from " + minuteText(from) + " to " + minuteText(to) +
                       " is longer than 366 days");
    }
    p.first = civilDay(from);
    const date::local_days lastDay = civilDay(clock.civil(p.to - minutes(1)));
    p.days = (lastDay - p.first).count() + 1;
    if (!withinEngineYears(p.first) || !withinEngineYears(lastDay))
        failBadRequest("the period " + dayText(p.first) + " to " + dayText(lastDay) +
                       " lies outside the years 1901 to 2099");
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
                                          RunMargins margins, RunLength length, ChunkReach reach) {
    const date::year_month earliest = date::year{FIRST_YEAR} / date::January;
    const date::year_month latest = date::year{LAST_YEAR} / date::December;
    // A day before the start in any case: at the turn of a month the month before's run may own
    // an event that the month's own run finds just before its first instant. Around the period
    // a day beyond its end too; the period alone ends a minute before its end, since at the
    // next turn of a month the earlier run's events are kept.
    const bool around = reach == ChunkReach::AROUND_PERIOD;
    const Instant before = period.from - date::days(1);
    const Instant after = around ? period.to + date::days(1) : period.to - std::chrono::minutes(1);
    const date::year_month first = std::max(monthOf(standardDay(before, clock)), earliest);
    const date::year_month last = std::min(monthOf(standardDay(after, clock)), latest);
    std::vector<EngineChunk> chunks;
    for (date::year_month month = first; month <= last; month += date::months(1))
        addMonthChunks(chunks, month, clock, margins, length);
    // A half month wholly outside the reach is not needed.
    const Instant end = around ? after : period.to;
    std::erase_if(chunks, [&](const EngineChunk& c) { return c.to <= before || c.from >= end; });
    if (!around) {
        // The last run stops two days after the period's last day, or later where a station's
        // differences reach further: a run's events do not depend on how far it goes on.
        EngineChunk& tail = chunks.back();
        const date::local_days runFirst = standardDay(tail.origin, clock) + date::days(1);
        int days = (standardDay(after, clock) - runFirst).count() + 1;
        const auto completeEnd = [&](int d) {
            return tail.origin + std::chrono::hours(d * 24 + SPAN_EXTRA_HOURS) - margins.trail;
        };
        while (days < tail.days && completeEnd(days) < period.to) ++days;
        if (days < tail.days) {
            tail.days = static_cast<int16_t>(days);
            tail.to = standardInstant(runFirst + date::days(days), clock);
            tail.completeTo = completeEnd(days);
        }
    }
    // The first and last runs reach out as far as they are complete.
    chunks.front().from = chunks.front().completeFrom;
    chunks.back().to = chunks.back().completeTo;
    return chunks;
}

}  // namespace tw
