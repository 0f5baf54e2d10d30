#pragma once
// The sun, moon and mark events of one station's period, in the form of its other events, and
// the days that lack a rise or set.
#include <date/date.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "almanac/shared_almanac.h"
#include "forecast/prediction_event.h"
#include "forecast/prediction_period.h"
#include "forecast/station_clock.h"
#include "forecast/water_level_curve.h"
#include "stations/station_catalogue.h"

namespace tw {

enum class DayNoteKind : uint8_t { SUN_UP_ALL_DAY, SUN_DOWN_ALL_DAY, NO_MOONRISE, NO_MOONSET };

// A run of days of the period that lack the same thing; text tells it once.
struct DayNote {
    date::local_days first;
    int days = 1;
    DayNoteKind kind = DayNoteKind::NO_MOONRISE;
};

struct MarkInfo {
    double feet = 0.0;
    int crossings = 0;
    // Without a crossing: whether the water stays above the mark throughout (else below).
    bool staysAbove = false;
};

// The station's share of the ephemeris library for its period, asked for ahead of its tides so
// that it is served with those of the stations running meanwhile (see SharedAlmanac::ask).
AlmanacAsk askAlmanac(const SharedAlmanac& almanac, const CatalogueStation& station,
                      const PredictionPeriod& period);
AlmanacAsk askAlmanac(const SharedAlmanac& almanac, GeoPosition position,
                      const PredictionPeriod& period);

// Sunrise, sunset, moonrise, moonset and the phases in the period, each to the nearest minute.
std::vector<PredictionEvent> almanacEvents(const SharedAlmanac& almanac, AlmanacAsk& asked,
                                           const PredictionPeriod& period);

// The days of the period, in its time scale, without a sunrise and a sunset or without a
// moonrise or a moonset, joined into runs.
std::vector<DayNote> almanacDayNotes(const SharedAlmanac& almanac, const CatalogueStation& station,
                                     const StationClock& clock, const PredictionPeriod& period,
                                     const std::vector<PredictionEvent>& events);
std::vector<DayNote> almanacDayNotes(const SharedAlmanac& almanac, GeoPosition position,
                                     const StationClock& clock, const PredictionPeriod& period,
                                     const std::vector<PredictionEvent>& events);

// The water's crossings of the mark in the period, on the curve between the tide events.
std::vector<PredictionEvent> markEvents(WaterLevelCurve& curve,
                                        const std::vector<PredictionEvent>& tides,
                                        const PredictionPeriod& period, double markFeet,
                                        MarkInfo& info);

// The span that holds every period of a request, with a day to spare on each side.
UtcInterval almanacSpan(const std::vector<PredictionPeriod>& periods);

}  // namespace tw
