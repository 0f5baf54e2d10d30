#pragma once
// The options of `tidewatch predict`, `now`, `stations` and `regions`; the checks of their
// values that need no data are the request checks every front end shares.
#include <optional>
#include <string>
#include <string_view>

#include "forecast/current_event.h"
#include "forecast/forecast_request.h"
#include "reports/chart_report.h"
#include "reports/report_format.h"
#include "reports/report_run.h"
#include "reports/request_checks.h"
#include "stations/geo_position.h"
#include "stations/station_choice.h"

namespace tw {

inline constexpr int MAX_JOBS = 1024;

// The period: --start, --days, --hours, --end and --time.
struct PredictOptions : RequestPeriod {
    StationChoice station;
    bool timeGiven = false;
    UnitsChoice units = UnitsChoice::AUTO;
    std::string datum;  // empty for the chart datum
    OutputFormat format = OutputFormat::TEXT;
    std::optional<int> levelsStepMinutes;
    bool sun = false;
    bool moon = false;
    std::optional<MarkLevel> mark;
    std::string graphPath;                     // "-" for standard output
    std::string chartPath;                     // "-" for standard output
    std::optional<PictureFormat> chartFormat;  // --chart-format
    std::optional<ChartSize> chartSize;        // --chart-size
    std::optional<PaperSize> paper;            // --paper
    std::optional<int> jobs;  // --jobs: worker threads, two a core at most; empty for one a core
};

struct NowOptions {
    StationChoice station;
    TimeChoice at{TimeChoice::Kind::NOW, {}, {}, {}};
    TimeScale time = TimeScale::LOCAL;
    UnitsChoice units = UnitsChoice::AUTO;
    std::string datum;
    // At a current station: chosen among them (--currents), its unit when --units named one.
    bool currents = false;
    std::optional<SpeedUnit> speedUnits;
    bool unitsGiven = false;
    bool sun = false;
    bool moon = false;
    OutputFormat format = OutputFormat::TEXT;
};

struct StationsOptions {
    std::string subregionCode;
    std::string search;
    std::string country;
    std::optional<GeoPosition> near;
    std::optional<double> withinKm;
    std::optional<int> limit;
    OutputFormat format = OutputFormat::TEXT;
    bool currents = false;  // the current stations
};

struct RegionsOptions {
    OutputFormat format = OutputFormat::TEXT;
};

Checked<std::string> checkGraphPath(std::string_view text);
// A file name ending in .png, .svg or .pdf, or - for standard output.
Checked<std::string> checkChartPath(std::string_view text);
// Up to MAX_JOBS, run on at most two threads a core.
Checked<int> checkJobs(std::string_view text);

// The report the options ask for.
ReportRequest reportRequestOf(const PredictOptions& o);
// The checks between options; an error line, or empty.
std::string checkPredictCombination(const PredictOptions& o);

}  // namespace tw
