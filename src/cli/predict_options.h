#pragma once
// The options of `tidewatch predict` and `tidewatch stations`, and the checks of their values
// that need no data.
#include <optional>
#include <string>
#include <string_view>

#include "forecast/current_event.h"
#include "forecast/forecast_request.h"
#include "reports/chart_report.h"
#include "reports/report_format.h"
#include "stations/geo_position.h"
#include "stations/station_choice.h"

namespace tw {

inline constexpr int MAX_JOBS = 1024;

struct PredictOptions {
    StationChoice station;
    TimeChoice start;
    std::optional<int> days;        // --days
    std::optional<int> hours;       // --hours
    std::optional<TimeChoice> end;  // --end: the last day, or the first instant after
    TimeScale time = TimeScale::LOCAL;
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

// Each check gives the value, or an error line when the text is not one.
template <typename T>
struct Checked {
    std::optional<T> value;
    std::string error;
};

// "2027-07-15", "2027-07-15T06:00", "2027-07-15T06:00Z", "2027-07-15T06:00+01:00", now, today,
// tomorrow, yesterday.
Checked<TimeChoice> checkTime(std::string_view text);
Checked<int> checkDays(std::string_view text);
Checked<int> checkHours(std::string_view text);
Checked<TimeScale> checkTimeScale(std::string_view text);
Checked<UnitsChoice> checkUnits(std::string_view text);
// A datum's name in capitals, empty for chart (the chart datum); a range or interval is refused.
Checked<std::string> checkDatum(std::string_view text);
Checked<OutputFormat> checkFormat(std::string_view text, bool forStations);
Checked<int> checkLevelsStep(std::string_view text);  // minutes: "10m", "1h", "1h30m"
Checked<std::string> checkGraphPath(std::string_view text);
// A file name ending in .png, .svg or .pdf, or - for standard output.
Checked<std::string> checkChartPath(std::string_view text);
// png, svg, pdf; the format a chart file's name gives, when it gives one.
Checked<PictureFormat> checkPictureFormat(std::string_view text);
std::optional<PictureFormat> pictureFormatOfName(std::string_view path);
// "1200x500": pixels of a PNG, the same proportions in SVG and PDF.
Checked<ChartSize> checkChartSize(std::string_view text);
Checked<PaperSize> checkPaper(std::string_view text);
Checked<MarkLevel> checkMark(std::string_view text);  // "3", "-0.5", "3ft", "0.9m"
Checked<std::string> checkSubregionCode(std::string_view text);
// A subregion code, or all: the whole catalogue.
Checked<std::string> checkPredictSubregionCode(std::string_view text);
// Up to MAX_JOBS, run on at most two threads a core.
Checked<int> checkJobs(std::string_view text);
Checked<GeoPosition> checkPosition(std::string_view text);
Checked<double> checkWithin(std::string_view text);  // km
Checked<int> checkLimit(std::string_view text);

// The checks between options; an error line, or empty.
std::string checkStationCombination(const StationChoice& s);
std::string checkPredictCombination(const PredictOptions& o);

}  // namespace tw
