#include "cli/predict_options.h"

#include <algorithm>
#include <thread>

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
    std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (extension != "png" || path.find('/', dot) != std::string::npos)
        return {std::nullopt,
                quotedValue(path) + " is not a .png file name (or - for standard output)"};
    return {path, {}};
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
    f.start = o.start;
    f.days = o.days;
    f.hours = o.hours;
    f.end = o.end;
    f.time = o.time;
    f.units = o.units;
    f.levelsStepMinutes = o.levelsStepMinutes;
    f.sun = o.sun;
    f.moon = o.moon;
    f.mark = o.mark;
    f.jobs = o.jobs;
    r.format = o.format;
    r.graph = !o.graphPath.empty();
    return r;
}

std::string checkPredictCombination(const PredictOptions& o) {
    if (std::string error = checkStationCombination(o.station); !error.empty()) return error;
    return checkReportCombination(reportRequestOf(o), o.timeGiven);
}

}  // namespace tw
