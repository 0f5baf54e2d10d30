/*
 * Goes over the stations twice: first to plan them and count their pages, then to predict and draw
 * them. Predictions are delivered with their index and pass through StationsInTurn, because the
 * drawing code counts stations by itself and needs them in the run's order. Bytes reach the sink
 * while pages are still being drawn, and errors of writing and drawing are raised after the
 * drawing is finished.
 */
#include "reports/tide_tables.h"

#include <algorithm>

#include "reports/chart_report.h"
#include "reports/station_source.h"
#include "reports/stations_in_turn.h"
#include "reports/tables_pages.h"

namespace tw {

void writeTideTables(const ForecastContext& context, ForecastRun& run, PaperSize paper,
                     OutputSink& sink, const std::function<void(size_t done)>& progress) {
    run.checkStations();
    const DrawingModule& module = loadedDrawingModule();
    // Every page numbered among all, so each station's first page is known before it is drawn.
    std::vector<int> firstPages;
    int pages = 0;
    for (const ChosenStation& c : run.stations()) {
        const StationPlan plan = planStation(run.request(), c.station, context.zones, run.datums());
        // Stations with 2 and 3 months start on pages 1 and 4, and the total is 7: a sheet and the
        // months for each. The drawing below must turn exactly as many pages.
        firstPages.push_back(pages + 1);
        pages += 1 + static_cast<int>(periodMonths(plan.period).size());
    }
    const PaperPage size = paperPage(paper);
    const std::string title = run.stations().size() == 1
                                  ? "Tide tables: " + run.stations().front().station.name
                                  : std::string("Tide tables");
    std::string writeError;
    std::unique_ptr<Drawing> drawing =
        module.open(DrawingPage{DrawingSurface::PDF, size.width, size.height, 1.0, title},
                    [&sink, &writeError](std::string_view bytes) {
                        // Keeps the first error and writes nothing after it; the false result
                        // tells the drawing that its bytes were not taken.
                        if (writeError.empty()) writeError = sink.write(bytes);
                        return writeError.empty();
                    });
    size_t taken = 0;
    StationsInTurn inTurn([&](StationPrediction& p) {
        TablesPage page{p,     run.request(),     stationSourceNote(context.data, p.station),
                        paper, firstPages[taken], pages};
        // The drawing opens with a page ready, so the first station must not turn one.
        if (taken > 0) drawing->nextPage();
        ++taken;
        drawSheetPage(drawing->canvas(), page);
        for (const date::year_month month : periodMonths(p.period)) {
            drawing->nextPage();
            ++page.number;
            drawMonthPage(drawing->canvas(), page, month);
        }
    });
    // Limits the predictions held for their turn to twice the jobs: 8 for 4 jobs, and at least 2.
    const size_t ahead = 2 * static_cast<size_t>(std::max(run.jobs(), 1));
    run.run([&inTurn](size_t i, StationPrediction& p) { inTurn.deliver(i, std::move(p)); },
            [&inTurn, ahead] { return inTurn.held() < ahead; }, progress);
    const std::string error = drawing->finish();
    // The sink's error comes first, as a failed write can itself make the drawing fail.
    if (!writeError.empty()) failRequest(FailureKind::OUTPUT_FAILED, writeError);
    if (!error.empty()) failRequest(FailureKind::OUTPUT_FAILED, "cannot draw the tables: " + error);
}

}  // namespace tw
