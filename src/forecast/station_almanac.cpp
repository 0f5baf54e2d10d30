/*
 * Turns the shared almanac's answers and the water level curve into events and day notes for one
 * period. The almanac's path has a fixed order: askAlmanac, then almanacEvents with that ask, then
 * almanacDayNotes, which finds missing rises and sets from the events already listed. markEvents
 * stands apart and needs the tide events and the curve instead. The period's start belongs to it
 * and its end does not.
 */
#include "forecast/station_almanac.h"

#include <algorithm>
#include <cmath>

#include "almanac/day_notes.h"
#include "almanac/mark_crossings.h"

namespace tw {

namespace {

using std::chrono::minutes;

UtcInterval utcOf(const PredictionPeriod& period) {
    return {period.from, period.to};
}

// Days must come in rising order, since a note grows only by the day right after its last. Days 3,
// 4 and 9 without a moonrise give one note of 2 days from the 3rd and one of 1 day from the 9th.
// Kinds are matched apart, so runs of different kinds may overlap.
void addNote(std::vector<DayNote>& notes, date::local_days day, DayNoteKind kind) {
    for (DayNote& n : notes)
        if (n.kind == kind && n.first + date::days(n.days) == day) {
            ++n.days;
            return;
        }
    notes.push_back({day, 1, kind});
}

}  // namespace

AlmanacAsk askAlmanac(const SharedAlmanac& almanac, const CatalogueStation& station,
                      const PredictionPeriod& period) {
    return askAlmanac(almanac, station.position, period);
}

AlmanacAsk askAlmanac(const SharedAlmanac& almanac, GeoPosition position,
                      const PredictionPeriod& period) {
    return almanac.ask({position.latitude, position.longitude}, utcOf(period));
}

std::vector<PredictionEvent> almanacEvents(const SharedAlmanac& almanac, AlmanacAsk& asked,
                                           const PredictionPeriod& period) {
    std::vector<PredictionEvent> events;
    for (const AlmanacEvent& a : almanac.events(asked)) {
        PredictionEvent e;
        e.type = a.kind;
        // Rounded to the nearest minute, not down: 06:14:40 becomes 06:15.
        e.instant = date::round<minutes>(a.time);
        // Rounding to the minute may carry an event at the very end out of the period.
        if (e.instant < period.from || e.instant >= period.to) continue;
        events.push_back(e);
    }
    return events;
}

std::vector<DayNote> almanacDayNotes(const SharedAlmanac& almanac, const CatalogueStation& station,
                                     const StationClock& clock, const PredictionPeriod& period,
                                     const std::vector<PredictionEvent>& events) {
    return almanacDayNotes(almanac, station.position, clock, period, events);
}

std::vector<DayNote> almanacDayNotes(const SharedAlmanac& almanac, GeoPosition position,
                                     const StationClock& clock, const PredictionPeriod& period,
                                     const std::vector<PredictionEvent>& events) {
    // Only the days the period holds whole: of a part of a day, what lies outside is not known.
    std::vector<UtcInterval> days;
    // Each day runs to the start of the next, so it is 23 or 25 hours long where the clock changes
    // by an hour.
    for (int d = 0; d < period.days; ++d)
        days.push_back({clock.startOfDay(period.first + date::days(d)),
                        clock.startOfDay(period.first + date::days(d + 1))});
    // Phases have no part in a day's rises and sets and are left out.
    std::vector<AlmanacEvent> riseSet;
    for (const PredictionEvent& e : events) {
        if (e.type == EventType::SUNRISE || e.type == EventType::SUNSET ||
            e.type == EventType::MOONRISE || e.type == EventType::MOONSET)
            riseSet.push_back({e.instant, e.type});
    }
    const Observer place{position.latitude, position.longitude};
    std::function<bool(UtcTime)> sunIsUp;
    // Stays empty when the sun was not chosen. It refers to place and almanac, so it must not
    // outlive this call.
    if (almanac.choice().sun) sunIsUp = [&](UtcTime t) { return almanac.sunIsUp(place, t); };
    const std::vector<DayNotes> notes = dayNotes(days, riseSet, sunIsUp, almanac.choice().moon);
    std::vector<DayNote> out;
    for (int d = 0; d < period.days; ++d) {
        // Part days were passed to dayNotes too, so that notes[d] goes with days[d]; they are
        // dropped only here. A period from noon on the 1st to noon on the 3rd keeps the 2nd alone.
        if (days[d].begin < period.from || days[d].end > period.to) continue;
        const date::local_days day = period.first + date::days(d);
        if (notes[d].sunUpAllDay) addNote(out, day, DayNoteKind::SUN_UP_ALL_DAY);
        if (notes[d].sunDownAllDay) addNote(out, day, DayNoteKind::SUN_DOWN_ALL_DAY);
        if (notes[d].noMoonrise) addNote(out, day, DayNoteKind::NO_MOONRISE);
        if (notes[d].noMoonset) addNote(out, day, DayNoteKind::NO_MOONSET);
    }
    return out;
}

std::vector<PredictionEvent> markEvents(WaterLevelCurve& curve,
                                        const std::vector<PredictionEvent>& tides,
                                        const PredictionPeriod& period, double markFeet,
                                        MarkInfo& info) {
    info = MarkInfo{markFeet, 0, false};
    // The curve only rises or falls between its highs and lows; the period's ends close the
    // first and the last stretch.
    std::vector<Instant> ends{period.from};
    // Tides at or beyond the two ends are left out, so no time is listed twice. They must come in
    // time order for the stretches to follow one another.
    for (const PredictionEvent& e : tides)
        if (e.instant > period.from && e.instant < period.to - minutes(1))
            ends.push_back(e.instant);
    // The last minute inside the period, since its end already lies outside.
    ends.push_back(period.to - minutes(1));
    // The curve is known only between known highs and lows: each stretch of known ends is
    // searched on its own.
    std::vector<PredictionEvent> events;
    std::vector<UtcTime> known;
    auto search = [&] {
        // The level is read without a check, so it may be asked for only within a stretch of known
        // ends.
        auto level = [&](UtcTime t) { return *curve.feetAt(date::floor<minutes>(t)); };
        for (const AlmanacEvent& a : markCrossings(level, markFeet, known)) {
            PredictionEvent e;
            e.type = a.kind;
            e.instant = date::floor<minutes>(a.time);
            // The mark itself, not the curve's height at the minute rounded down to.
            e.feet = markFeet;
            events.push_back(e);
        }
        known.clear();
    };
    bool sawLevel = false;
    for (Instant t : ends) {
        const std::optional<double> feet = curve.feetAt(t);
        if (!feet) {
            // An unknown end closes the stretch gathered so far. With ends A and B known, C
            // unknown, D and E known, A to B and D to E are searched and nothing across C. Two
            // unknown ends in a row search an empty list.
            search();
            continue;
        }
        // The first known level decides; a level equal to the mark does not count as above.
        if (!sawLevel) info.staysAbove = *feet > markFeet;
        sawLevel = true;
        known.push_back(t);
    }
    search();
    info.crossings = static_cast<int>(events.size());
    return events;
}

// The list must not be empty, as the first period starts the span. The periods may come in any
// order.
UtcInterval almanacSpan(const std::vector<PredictionPeriod>& periods) {
    UtcInterval span{periods.front().from, periods.front().to};
    for (const PredictionPeriod& p : periods) {
        span.begin = std::min<UtcTime>(span.begin, p.from);
        span.end = std::max<UtcTime>(span.end, p.to);
    }
    return {span.begin - date::days(1), span.end + date::days(1)};
}

}  // namespace tw
