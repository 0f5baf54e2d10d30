#pragma once
// The tide-curve picture: texts, frame, grid and the half-cosine curve through the events.
#include <cstdint>
#include <vector>

#include "common/calendar.h"
#include "console/graphics.h"
#include "presentation/prediction_table.h"

namespace tw {

// The world window: x counts hours from midnight before the first day shown, y heights.
inline constexpr int UNITS_PER_HOUR = 8;
inline constexpr int DAYS_SHOWN = 3;
inline constexpr int HOURS_SHOWN = DAYS_SHOWN * 24;
inline constexpr int WORLD_LEFT = 0;
inline constexpr int WORLD_RIGHT = HOURS_SHOWN * UNITS_PER_HOUR;
inline constexpr int WORLD_TOP = 100;
inline constexpr int WORLD_BOTTOM = -20;
// y of one unit of the vertical scale: 2 x scale is labelled at 40, 4 x scale at 80.
inline constexpr int WORLD_UNITS_PER_SCALE_UNIT = 20;
// The large layout draws in light grey, the text screen's colour.
inline constexpr uint8_t GRAPH_COLOUR = 7;
inline constexpr int MAX_CURVE_POINTS = 60;
inline constexpr const char* GRAPH_HELP_LINE =
    "Use cursor keys to scroll within the prediction period. Press <R> to return.";

struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Which three days are shown, and in which layout.
struct GraphView {
    int16_t firstDayIndex = 2;
    CalendarDate firstDate{};
    bool smallLayout = false;
    bool helpLine = true;  // the screen's key help; a picture written to a file has none
};

// The view G shows first: the three days from the start date.
GraphView firstGraphView(const PredictionRequest& request);

// 1, 2, 4 or 8: heights up to 5 x the scale fit the window.
int16_t verticalScaleFor(float maxHeight);

// The events of the day before the window to the day after it, in world coordinates.
std::vector<CurvePoint> curvePoints(const DayTable& dayTable, int16_t firstDayIndex,
                                    int16_t verticalScale);

// Draws the whole picture into graphics, whose mode the caller has set to the view's layout.
void drawTideGraph(Graphics& graphics, const TableContext& context, const DayTable& dayTable,
                   float maxHeight, const GraphView& view);

}  // namespace tw
