/*
 * Checks that a request can be charted, predicts its single station and returns the finished
 * picture as bytes. The request is copied and adjusted, planned once to learn its period, and only
 * then given the curve step that suits the picture's width. The prediction, the content that
 * refers to it and the drawing live together in chartPicture until the module has finished writing
 * into the byte string.
 */
#include "reports/chart_report.h"

#include <algorithm>
#include <chrono>

#include "modules/drawing_module.h"
#include "modules/module_loader.h"
#include "reports/chart_drawing.h"
#include "reports/station_source.h"

namespace tw {

namespace {

// A 31-day period of whole days may hold a day of 25 hours.
bool fitsChart(const PredictionPeriod& period) {
    // Whole days are counted, not measured, so 31 days with a 25-hour day pass at 745 hours, while
    // a period of instants stops at 744.
    if (period.wholeDays) return period.days <= MAX_CHART_DAYS;
    return period.to - period.from <= std::chrono::hours(24 * MAX_CHART_DAYS);
}

DrawingSurface surfaceOf(PictureFormat format) {
    switch (format) {
        case PictureFormat::PNG:
            return DrawingSurface::PNG;
        case PictureFormat::SVG:
            return DrawingSurface::SVG;
        case PictureFormat::PDF:
            break;
    }
    // PDF leaves the switch and returns here, which gives the function a result on every path.
    return DrawingSurface::PDF;
}

// A PDF chart is as large as the PNG would be at 96 pixels to the inch.
constexpr double POINTS_PER_PIXEL = 0.75;

}  // namespace

const DrawingModule& loadedDrawingModule() {
    try {
        return drawingModule();
    } catch (const ModuleUnavailable& e) {
        // failRequest must not return, since nothing follows it to give the caller a reference.
        failRequest(FailureKind::MODULE_MISSING, e.what());
    }
}

std::string chartPicture(const ForecastContext& context, const ForecastRequest& request,
                         const std::vector<ChosenStation>& chosen, const ChartOptions& options) {
    if (chosen.size() != 1)
        failRequest(FailureKind::BAD_REQUEST, "--chart draws one station; name a single station");
    const CatalogueStation& station = chosen.front().station;
    ForecastRequest r = request;
    r.levelsStepMinutes.reset();
    // A provisional step that asks for a curve while planning; the real one needs the planned
    // period and is set below.
    r.curveStepMinutes = 1;
    // The chart marks the phases, not the moon's rises and sets.
    r.moonPhases = r.moon;
    // Cleared only after its value has been copied to moonPhases; the other order would lose the
    // phases.
    r.moon = false;
    const std::optional<DatumIndex> datums = datumIndexFor(r.datum, context.data);
    const StationPlan plan = planStation(r, station, context.zones, datums ? &*datums : nullptr);
    if (!fitsChart(plan.period))
        failRequest(FailureKind::BAD_REQUEST,
                    "--chart draws at most " + std::to_string(MAX_CHART_DAYS) +
                        " days; ask for a shorter period (--days, --hours or --end)");
    // Fetched before the prediction runs, so a missing module fails the request without that work.
    const DrawingModule& module = loadedDrawingModule();
    // Two points or more to a unit across the plot, each on a whole minute.
    const long minutes = (plan.period.to - plan.period.from).count();
    const double across = 2 * chartPlotArea(options.size).width();
    // At the default size the plot is 1112 wide, so across is 2224. Seven days, 10080 minutes,
    // give 4.53, cut to 4. One day gives 0, raised to 1, which is about 1.3 points to a unit.
    r.curveStepMinutes = std::max(1, static_cast<int>(static_cast<double>(minutes) / across));

    ForecastRun run(context, r, chosen);
    std::vector<StationPrediction> predictions = run.predictions();
    const StationPrediction& p = predictions.front();
    // The content holds references to p and r, so predictions and r must outlive the drawing.
    ChartContent content{p, r, stationSourceNote(context.data, station), std::nullopt};
    const Instant now = date::floor<std::chrono::minutes>(std::chrono::system_clock::now());
    // The period's end is excluded: a moment equal to it gets no mark.
    if (now >= p.period.from && now < p.period.to) content.now = now;

    const DrawingPage page{surfaceOf(options.format), static_cast<double>(options.size.width),
                           static_cast<double>(options.size.height),
                           options.format == PictureFormat::PDF ? POINTS_PER_PIXEL : 1.0,
                           "Tide chart: " + station.name};
    std::string bytes;
    // The callback appends to bytes by reference, so bytes is declared before the drawing and
    // outlives it.
    std::unique_ptr<Drawing> drawing = module.open(page, [&bytes](std::string_view b) {
        bytes.append(b);
        return true;
    });
    drawChart(drawing->canvas(), options.size, content);
    // The picture counts as complete only once finish() has returned an empty error.
    if (const std::string error = drawing->finish(); !error.empty())
        failRequest(FailureKind::OUTPUT_FAILED, "cannot draw the chart: " + error);
    return bytes;
}

}  // namespace tw
