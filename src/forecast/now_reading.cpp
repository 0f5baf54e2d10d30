/*
 * Builds the reading for one moment at a station. readNow settles the datum, units and clock, runs
 * a timeline over the days around the moment, and sorts its events into the turns before and
 * after. The level and its rate come from a curve over the same timeline; heights are moved to the
 * datum only at the end. nextSkyEvents works apart from the timeline, from an almanac of its own.
 */
#include "forecast/now_reading.h"

#include <algorithm>

#include "forecast/prediction_period.h"
#include "forecast/station_almanac.h"
#include "forecast/station_units.h"
#include "forecast/tide_timeline.h"

namespace tw {

namespace {

using std::chrono::minutes;

// The next phase of the moon is at most about eight days away.
constexpr auto SKY_AHEAD = date::days(9);
// The rate is the curve's rise over this much time on each side of the moment.
constexpr minutes RATE_HALF_SPAN{10};

// Events arrive in time order, so overwriting leaves the latest one at or before the moment, while
// keepFirst leaves the earliest one after it.
void keepLast(std::optional<PredictionEvent>& slot, const PredictionEvent& e) {
    slot = e;
}

void keepFirst(std::optional<PredictionEvent>& slot, const PredictionEvent& e) {
    if (!slot) slot = e;
}

}  // namespace

// The moment is resolved as the start of a one-hour period, so it follows the same rules as a
// prediction's start; the hour itself is not used.
Instant nowInstant(const NowRequest& request, const StationClock& clock) {
    ForecastRequest r;
    r.start = request.at;
    r.hours = 1;
    return resolvePeriod(r, clock).from;
}

PredictionPeriod periodAround(Instant at, const StationClock& clock) {
    // The turns are within a day and a half of the moment; the runs reach further.
    constexpr auto EVENTS_AROUND = date::days(2);
    // For noon on the 10th this runs from noon on the 8th to noon on the 12th. first is the civil
    // day of the start by the station's clock, not the day of the moment.
    PredictionPeriod period;
    period.from = at - EVENTS_AROUND;
    period.to = at + EVENTS_AROUND;
    period.first = civilDay(clock.civil(period.from));
    period.days = 4;
    period.wholeDays = false;
    return period;
}

NowReading readNow(const ProgramTables& tables, const DataDirectory& data,
                   const ZoneDatabase& zones, const NowRequest& request,
                   const ChosenStation& chosen, const DatumIndex* datums) {
    const CatalogueStation& station = chosen.station;
    const HeightDatum datum = heightDatum(request.datum, station, datums);
    const PredictUnits units = unitsAt(request.units, station);
    StationClock clock(request.time, station, zones);
    const Instant at = nowInstant(request, clock);
    const PredictionPeriod period = periodAround(at, clock);
    const std::vector<EngineChunk> chunks =
        planEngineChunks(period, clock, runMargins(station.record));
    TideTimeline timeline(tables, data, station, chunks, units, !station.hasUnknownDifferences());
    // A reference station's level is the harmonic sum itself; any other station's is read from the
    // curve through its highs and lows.
    const LevelSource source =
        station.isReference() ? LevelSource::HARMONIC_SUM : LevelSource::HIGH_LOW_CURVE;
    // The values are positional and must follow the order of NowReading's fields; the lone false
    // is rising.
    NowReading reading{
        station, chosen.distanceKm, clock,        units, datum, at, {}, {}, false, {}, {}, {}, {},
        {},      chosen.match,      chosen.others};
    for (const PredictionEvent& e : timeline.events()) {
        const bool high = e.type == EventType::HIGH;
        // A turn exactly at the moment counts as previous, so the next one is always later.
        if (e.instant <= at)
            keepLast(high ? reading.previousHigh : reading.previousLow, e);
        else
            keepFirst(high ? reading.nextHigh : reading.nextLow, e);
    }
    // With both turns known the earlier decides: a high at 14:00 before a low at 20:00 means
    // rising. With only one known, it is rising when that one is the high, and with neither it is
    // not.
    if (reading.nextHigh && reading.nextLow)
        reading.rising = reading.nextHigh->instant < reading.nextLow->instant;
    else
        reading.rising = reading.nextHigh.has_value();
    if (station.hasUnknownDifferences()) {
        reading.levelUnknown = "station " + station.label() + " (" + station.name +
                               ") has unknown time or height differences; its water level "
                               "cannot be given";
    } else {
        WaterLevelCurve curve(timeline, source);
        const std::optional<double> now = curve.feetAt(at);
        const std::optional<double> before = curve.feetAt(at - RATE_HALF_SPAN);
        const std::optional<double> after = curve.feetAt(at + RATE_HALF_SPAN);
        // The rise over 20 minutes is scaled to an hour: 60 / 20 is 3, so 0.2 feet gives 0.6 feet
        // per hour. Dividing two minute counts is integer division, so twice the half span must
        // divide 60 evenly. All three levels are needed, or none is given.
        if (now && before && after)
            reading.level =
                NowLevel{*now, (*after - *before) * (minutes(60) / (2 * RATE_HALF_SPAN)), source};
        else
            reading.levelUnknown = "the water level is not known at this moment";
    }
    // Only the level moves; the rate is a difference of two heights, which a constant offset does
    // not change.
    if (reading.level) reading.level->feet -= datum.feetAboveChart;
    for (std::optional<PredictionEvent>* e :
         {&reading.previousHigh, &reading.previousLow, &reading.nextHigh, &reading.nextLow})
        moveToDatum(*e, datum);
    if (request.sun || request.moon)
        reading.nextSky = nextSkyEvents(station.position, at, request.sun, request.moon);
    return reading;
}

std::vector<PredictionEvent> nextSkyEvents(GeoPosition position, Instant at, bool sun, bool moon) {
    // The table starts a day before the moment and ends where the search below does.
    const SharedAlmanac almanac(UtcInterval{at - date::days(1), at + SKY_AHEAD},
                                AlmanacChoice{sun, moon, false});
    PredictionPeriod ahead;
    // Starting a minute later keeps an event at the moment itself out of the list.
    ahead.from = at + minutes(1);
    ahead.to = at + SKY_AHEAD;
    std::vector<PredictionEvent> next;
    std::vector<EventType> seen;
    bool phaseSeen = false;
    AlmanacAsk asked = askAlmanac(almanac, position, ahead);
    for (const PredictionEvent& e : almanacEvents(almanac, asked, ahead)) {
        const bool phase = e.type == EventType::NEW_MOON || e.type == EventType::FIRST_QUARTER ||
                           e.type == EventType::FULL_MOON || e.type == EventType::LAST_QUARTER;
        // The four phases share one flag, so only the nearest is kept: a full moon in three days
        // shuts out any later phase. Other events are kept once per type.
        if (phase ? phaseSeen : std::find(seen.begin(), seen.end(), e.type) != seen.end()) continue;
        if (phase) phaseSeen = true;
        seen.push_back(e.type);
        next.push_back(e);
    }
    return next;
}

}  // namespace tw
