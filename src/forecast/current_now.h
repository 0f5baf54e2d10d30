#pragma once
// The current at one moment at a current station: its speed and direction, flooding or ebbing,
// the slacks and maxima on either side, and with the sun or the moon their next rises, sets
// and phase. Taken from the same runs as every current prediction, so it agrees with them.
#include <optional>
#include <string>
#include <vector>

#include "common/program_tables.h"
#include "files/data_directory.h"
#include "forecast/current_event.h"
#include "forecast/current_speed_curve.h"
#include "forecast/forecast_request.h"
#include "forecast/prediction_event.h"
#include "forecast/station_clock.h"
#include "forecast/zone_database.h"
#include "stations/current_choice.h"

namespace tw {

struct CurrentNowRequest {
    StationChoice stations;
    TimeChoice at{TimeChoice::Kind::NOW, {}, {}, {}};
    TimeScale time = TimeScale::LOCAL;
    SpeedUnit units = SpeedUnit::KNOTS;
    bool sun = false;
    bool moon = false;
};

enum class FlowState : uint8_t { FLOODING, EBBING, SLACK };
const char* flowStateName(FlowState state);  // "flooding", "ebbing", "slack"

struct CurrentNowReading {
    CurrentStation station;
    std::optional<double> distanceKm;
    StationClock clock;
    Instant at;
    std::optional<double> knots;  // now; empty where the curve is not known
    SpeedSource source = SpeedSource::HARMONIC_SUM;
    // By the sign of the speed, else by the last slack before the moment.
    FlowState state = FlowState::SLACK;
    std::optional<CurrentEvent> previousSlack, nextSlack, nextMaximum;
    std::vector<PredictionEvent> nextSky;
};

// Throws RequestFailure as a prediction over the same days would.
CurrentNowReading readCurrentNow(const ProgramTables& tables, const DataDirectory& data,
                                 const ZoneDatabase& zones, const CurrentNowRequest& request,
                                 const ChosenCurrent& station);

}  // namespace tw
