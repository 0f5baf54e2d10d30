#include "presentation/prediction_table.h"

#include "presentation/day_grouping.h"
#include "presentation/printout.h"
#include "presentation/table_drawing.h"
#include "presentation/tide_graph.h"

namespace tw {

namespace {

constexpr int MESSAGE_ROW = 25;

void showPrinterFailure(Console& console, PresentationState& state) {
    TextScreen& screen = console.screen();
    const std::string& destination = console.printer().destination();
    std::string message = destination.empty()
                              ? "No printer: set TIDEWATCH_PRINTER to a file or a |command"
                              : "The printout could not be written to " + destination;
    if (message.size() > TextScreen::COLS - 1) message.resize(TextScreen::COLS - 1);
    // On the page the user sees; the drawing's active page is put back afterwards.
    screen.setActivePage(state.visiblePage);
    screen.locate(MESSAGE_ROW, 1);
    screen.print(std::string(TextScreen::COLS - 1, ' '));
    screen.locate(MESSAGE_ROW, 1);
    screen.print(message);
    screen.setActivePage(state.activePage);
}

void startDrawing(Console& console, const TableContext& context, PresentationState& state) {
    console.setTextMode();
    drawPredictionTable(console.screen(), context, state);
}

}  // namespace

void showPredictionTable(Console& console, const TableContext& context, PresentationState& state) {
    groupEventsByDay(context.events, state.dayTable);
    // Each prediction gets the graph scale of its own heights.
    state.maxHeight = 0.0f;
    startDrawing(console, context, state);

    TextScreen& screen = console.screen();
    for (;;) {
        Key key = console.waitKey();
        char scan = scanCode(key);
        if (scan == SCAN_PGDN) {
            if (state.visiblePage + 1 <= state.lastPage) ++state.visiblePage;
            screen.setVisiblePage(state.visiblePage);
        } else if (scan == SCAN_PGUP) {
            if (state.visiblePage > 0) --state.visiblePage;
            screen.setVisiblePage(state.visiblePage);
        } else if (isPlainKey(key, 'P') || isPlainKey(key, 'p')) {
            if (!printPredictionTable(console.printer(), context)) {
                showPrinterFailure(console, state);
            }
        } else if (isPlainKey(key, 'G') || isPlainKey(key, 'g')) {
            showTideGraph(console, context, state);
            startDrawing(console, context, state);
        } else if (isPlainKey(key, 'X') || isPlainKey(key, 'x')) {
            return;
        }
    }
}

}  // namespace tw
