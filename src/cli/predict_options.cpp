#include "cli/predict_options.h"

#include <algorithm>
#include <thread>

#include "common/ascii_case.h"
#include "common/number_text.h"
#include "common/safe_text.h"

namespace tw {

namespace {

// Threads past two a core add no speed, only stacks and the output each may hold ahead of the
// writer (megabytes each).
int jobsCap() {
    return 2 * static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string quotedValue(std::string_view text) {
    return "'" + safeText(text) + "'";
}

}  // namespace

Checked<std::string> checkGraphPath(std::string_view text) {
    const std::string path(text);
    if (path == "-") return {path, {}};
    const size_t dot = path.rfind('.');
    const std::string extension =
        dot == std::string::npos ? "" : lowerAscii(std::string_view(path).substr(dot + 1));
    if (extension != "png" || path.find('/', dot) != std::string::npos)
        return {std::nullopt,
                quotedValue(path) + " is not a .png file name (or - for standard output)"};
    return {path, {}};
}

Checked<std::string> checkChartPath(std::string_view text) {
    if (text == "-" || pictureFormatOfName(text)) return {std::string(text), {}};
    return {std::nullopt, quotedValue(text) +
                              " is not a .png, .svg or .pdf file name (or - for standard "
                              "output, with --chart-format)"};
}

Checked<int> checkJobs(std::string_view text) {
    const std::optional<int> n = plainWholeNumber(text);
    if (!n || *n < 1 || *n > MAX_JOBS)
        return {std::nullopt, "must be a number of threads from 1 to " + std::to_string(MAX_JOBS) +
                                  ", not " + quotedValue(text)};
    return {std::min(*n, jobsCap()), {}};
}

ReportRequest reportRequestOf(const PredictOptions& o) {
    ReportRequest r;
    ForecastRequest& f = r.forecast;
    f.stations = o.station;
    static_cast<RequestPeriod&>(f) = o;
    f.units = o.units;
    f.datum = o.datum;
    f.levelsStepMinutes = o.levelsStepMinutes;
    f.sun = o.sun;
    f.moon = o.moon;
    f.mark = o.mark;
    f.jobs = o.jobs;
    r.format = o.format;
    r.graph = !o.graphPath.empty();
    if (!o.chartPath.empty()) {
        ChartOptions chart;
        chart.format = o.chartFormat
                           ? *o.chartFormat
                           : pictureFormatOfName(o.chartPath).value_or(PictureFormat::PNG);
        chart.size = o.chartSize.value_or(DEFAULT_CHART_SIZE);
        r.chart = chart;
    }
    r.paper = o.paper.value_or(PaperSize::A4);
    return r;
}

std::string checkPredictCombination(const PredictOptions& o) {
    if (std::string error = checkStationCombination(o.station); !error.empty()) return error;
    if (std::string error = checkReportCombination(reportRequestOf(o), o.timeGiven); !error.empty())
        return error;
    if (o.format != OutputFormat::PDF && o.paper)
        return "--paper goes with --format pdf (the tide tables)";
    if (o.chartPath.empty() && (o.chartFormat || o.chartSize))
        return std::string(o.chartFormat ? "--chart-format" : "--chart-size") +
               " goes with --chart FILE|-";
    if (o.chartPath == "-" && !o.chartFormat)
        return "--chart - needs --chart-format png, svg or pdf";
    if (!o.chartPath.empty() && o.chartPath != "-" && o.chartFormat &&
        pictureFormatOfName(o.chartPath) != o.chartFormat)
        return "--chart-format differs from the chart's file name " + quotedValue(o.chartPath) +
               "; the name's extension gives its format";
    if (o.chartPath == "-" && o.graphPath == "-")
        return "--graph - and --chart - cannot both write to standard output";
    return {};
}

}  // namespace tw
