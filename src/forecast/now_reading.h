#pragma once
// The tide at one moment at a station: the water level and whether it rises or falls, the
// highs and lows on either side, and with the sun or the moon their next rises, sets and
// phase. Taken from the same month runs as every prediction, so it agrees with them.
#include <optional>
#include <string>
#include <vector>

#include "almanac/shared_almanac.h"
#include "common/program_tables.h"
#include "files/data_directory.h"
#include "forecast/forecast_request.h"
#include "forecast/height_datum.h"
#include "forecast/prediction_event.h"
#include "forecast/prediction_period.h"
#include "forecast/station_clock.h"
#include "forecast/water_level_curve.h"
#include "forecast/zone_database.h"
#include "stations/station_choice.h"

namespace tw {

struct NowRequest {
    StationChoice stations;
    TimeChoice at{TimeChoice::Kind::NOW, {}, {}, {}};  // a day means its first instant
    TimeScale time = TimeScale::LOCAL;
    UnitsChoice units = UnitsChoice::AUTO;
    std::string datum;  // empty for the chart datum
    bool sun = false;
    bool moon = false;
};

struct NowLevel {
    double feet = 0.0;  // above the datum
    double feetPerHour = 0.0;
    LevelSource source = LevelSource::HARMONIC_SUM;
};

struct NowReading {
    CatalogueStation station;
    std::optional<double> distanceKm;
    StationClock clock;
    PredictUnits units = PredictUnits::FEET;
    HeightDatum datum;
    Instant at;
    std::optional<NowLevel> level;
    std::string levelUnknown;  // why there is no level, when there is none
    // Rising when the next turn is a high.
    bool rising = false;
    std::optional<PredictionEvent> previousHigh, previousLow, nextHigh, nextLow;
    // The first of each sun and moon event type after the moment, in time order.
    std::vector<PredictionEvent> nextSky;
    // How a name chose this station, and the other stations it matched.
    std::optional<StationMatch> match;
    std::vector<OtherMatch> others;
};

// Throws RequestFailure as a prediction over the same days would. datums: the datum index,
// read for a request with a datum.
NowReading readNow(const ProgramTables& tables, const DataDirectory& data,
                   const ZoneDatabase& zones, const NowRequest& request,
                   const ChosenStation& station, const DatumIndex* datums = nullptr);

// The instant a request's moment names at a station.
Instant nowInstant(const NowRequest& request, const StationClock& clock);
// The days around a moment, as a prediction of them would run them: two days on each side, which
// hold the turns on either side of it at any station the catalogue holds, tide or current.
PredictionPeriod periodAround(Instant at, const StationClock& clock);

// The first of each sun and moon event type after the moment at a position, in time order (one
// phase of the moon: the next).
std::vector<PredictionEvent> nextSkyEvents(GeoPosition position, Instant at, bool sun, bool moon);

}  // namespace tw
