#pragma once
// The options of `tidewatch currents`, `stations --currents` and `now` at a current station,
// and the checks of their values that need no data.
#include <optional>
#include <string>
#include <string_view>

#include "cli/predict_options.h"
#include "forecast/current_event.h"

namespace tw {

// The period: --start, --days, --hours, --end and --time.
struct CurrentsOptions : RequestPeriod {
    StationChoice station;  // "all" in the subregion code and station spec: --all
    SpeedUnit units = SpeedUnit::KNOTS;
    OutputFormat format = OutputFormat::TEXT;
    std::optional<int> speedsStepMinutes;
    bool sun = false;
    bool moon = false;
    std::optional<int> jobs;
};

// `now` takes a height's unit or a speed's: which of them.
struct NowUnits {
    std::optional<UnitsChoice> height;
    std::optional<SpeedUnit> speed;
};
Checked<NowUnits> checkNowUnits(std::string_view text);
// A speed's unit only with --currents or a station id (which may be a current station's), a
// height's or a datum not with --currents; an error line, or empty.
std::string checkNowUnitsCombination(const NowOptions& o);
Checked<OutputFormat> checkCurrentsFormat(std::string_view text);  // text, csv, json, ics

// The checks between the options; an error line, or empty.
std::string checkCurrentsCombination(const CurrentsOptions& o);
// How a current station is named: an id, a name or a position, or all of them.
std::string checkCurrentStationChoice(const StationChoice& s);

}  // namespace tw
