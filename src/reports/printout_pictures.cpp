#include "reports/printout_pictures.h"

#include <sstream>

#include "common/safe_text.h"
#include "forecast/prediction_period.h"
#include "forecast/printout_run.h"
#include "forecast/station_clock.h"
#include "forecast/station_units.h"
#include "presentation/graph_drawing.h"
#include "presentation/graph_file.h"
#include "presentation/prediction_table.h"

namespace tw {

namespace {

TableContext tableContext(const ProgramTables& tables, const PrintoutRun& run,
                          const CatalogueStation& station) {
    return TableContext{tables, run.request, station.record.name, *run.events};
}

// The printout's listing, its station names made safe for the terminal line by line.
std::string tableText(const TableContext& context) {
    std::string out;
    std::istringstream in(printoutText(context));
    for (std::string line; std::getline(in, line);) out += displayText(line) + "\n";
    return out;
}

}  // namespace

std::string printoutListings(const ForecastContext& context, const ForecastRequest& request,
                             const std::vector<ChosenStation>& chosen) {
    std::string out;
    for (const ChosenStation& c : chosen) {
        const PredictionPeriod period =
            resolvePeriod(request, StationClock(TimeScale::STANDARD, c.station, context.zones));
        if (period.days > MAX_PERIOD_DAYS)
            failRequest(FailureKind::BAD_REQUEST,
                        "--format table is the printout's listing of at most 31 days");
        const PrintoutRun run =
            runPrintoutEngine(context.tables, context.data, c.station, period.first, period.days,
                              unitsAt(request.units, c.station));
        if (!out.empty()) out += "\n";
        out += tableText(tableContext(context.tables, run, c.station));
    }
    return out;
}

std::string graphPicture(const ForecastContext& context, const StationPrediction& p) {
    // The graph's own three days, whatever the period: a shorter run leaves the curve short of
    // the right edge, a longer one sets the scale from days the graph does not show.
    const PrintoutRun run = runPrintoutEngine(context.tables, context.data, p.station,
                                              p.period.first, DAYS_SHOWN, p.units);
    std::optional<std::string> png = graphPng(tableContext(context.tables, run, p.station));
    if (!png)
        failRequest(FailureKind::BAD_REQUEST,
                    "station " + p.station.label() + " (" + p.station.name +
                        ") has unknown times or heights in the first three days; the graph "
                        "cannot be drawn");
    return std::move(*png);
}

}  // namespace tw
