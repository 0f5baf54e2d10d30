#pragma once
// One current station's whole prediction: its clock and period, its reference constants' runs
// over the period widened by its differences, its events or its speeds, and the sun and moon.
// It reads only what it is given and keeps its working state to itself, so that several
// stations can run at once, each in a thread of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "almanac/shared_almanac.h"
#include "common/program_tables.h"
#include "common/request_failure.h"
#include "files/data_directory.h"
#include "forecast/current_request.h"
#include "forecast/current_speed_curve.h"
#include "forecast/prediction_period.h"
#include "forecast/station_almanac.h"
#include "forecast/station_clock.h"
#include "forecast/zone_database.h"
#include "stations/current_choice.h"

namespace tw {

struct CurrentRunContext {
    const ProgramTables& tables;
    const DataDirectory& data;
    const ZoneDatabase& zones;
    const CurrentRequest& request;
    // With sun or moon: made once for the request, covering every station's period.
    const SharedAlmanac* almanac = nullptr;
};

struct SpeedsInfo {
    int stepMinutes = 10;
    SpeedSource source = SpeedSource::HARMONIC_SUM;
};

struct CurrentPrediction {
    CurrentStation station;
    std::optional<double> distanceKm;  // from the position the stations were chosen near
    StationClock clock;
    PredictionPeriod period;
    std::vector<CurrentEvent> events;  // in time order, within the period
    std::optional<SpeedsInfo> speeds;  // set when the events are speeds at steps
    std::vector<DayNote> dayNotes;     // with sun or moon: days that lack a rise or set
};

struct CurrentRunResult {
    std::optional<CurrentPrediction> prediction;
    std::optional<RequestFailure> failure;  // when there is no prediction
};

CurrentRunResult runCurrentStation(const CurrentRunContext& context, const ChosenCurrent& chosen);

// The failure runCurrentStation would end in, found without running the engine: the clock and
// the period, then whether the constants can be read (constantsReadable, given the stem, which
// may remember its answers). Empty when the run can only succeed.
std::optional<RequestFailure> currentStationFailure(
    const CurrentRunContext& context, const CurrentStation& station,
    const std::function<bool(const std::string& stem)>& constantsReadable);

// The constants of the stem, as a station's run reads them. Throws RequestFailure (damaged
// data) naming the file and the station.
ReferenceConstants currentConstants(const DataDirectory& data, const CurrentStation& station);

// The station's events over span and the curve between them, from its reference constants'
// runs over span widened by the station's largest difference (so that every event of span is
// complete). Throws RequestFailure (damaged data) for constants that turn far more often than
// any station's.
class CurrentSpan {
  public:
    CurrentSpan(const ProgramTables& tables, const ZoneDatabase& zones,
                const CurrentStation& station, const ReferenceConstants& constants,
                const PredictionPeriod& span);
    CurrentSpan(const CurrentSpan&) = delete;
    CurrentSpan& operator=(const CurrentSpan&) = delete;

    // The station's events over the whole timeline, in time order.
    const std::vector<CurrentEvent>& events() const { return events_; }
    CurrentSpeedCurve& curve() { return *curve_; }

  private:
    std::unique_ptr<CurrentTimeline> timeline_;
    std::vector<CurrentEvent> events_;
    std::unique_ptr<CurrentSpeedCurve> curve_;
};

}  // namespace tw
