#pragma once
// The checks of a request's values that need no data, in the words every front end gives them:
// periods, times, units, formats, steps, marks, pictures, subregions, positions and distances.
#include <optional>
#include <string>
#include <string_view>

#include "forecast/current_event.h"
#include "forecast/forecast_request.h"
#include "reports/chart_report.h"
#include "reports/report_format.h"
#include "reports/report_run.h"
#include "stations/geo_position.h"
#include "stations/station_choice.h"

namespace tw {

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
Checked<SpeedUnit> checkSpeedUnits(std::string_view text);  // kn, cm/s, m/s
// A datum's name in capitals, empty for chart (the chart datum); a range or interval is refused.
Checked<std::string> checkDatum(std::string_view text);
Checked<OutputFormat> checkFormat(std::string_view text, bool forStations);
Checked<int> checkLevelsStep(std::string_view text);  // minutes: "10m", "1h", "1h30m"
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
Checked<GeoPosition> checkPosition(std::string_view text);
Checked<double> checkWithin(std::string_view text);  // km
Checked<int> checkLimit(std::string_view text);

// The checks between options; an error line, or empty. The words name the command line's
// options, which the other front ends' parameters are named after.
std::string checkStationCombination(const StationChoice& s);
// The period and output choices of a report; timeGiven: a time scale was asked for.
std::string checkReportCombination(const ReportRequest& r, bool timeGiven);

}  // namespace tw
