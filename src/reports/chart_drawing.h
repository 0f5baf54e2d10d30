#pragma once
// A chart of one station's water level over a period, on any surface: the curve, every high
// and low marked with its time and height, the night, the moon's phases, a mark, the present
// moment, and the axes in the period's time scale with their units.
#include <optional>
#include <string>

#include "forecast/station_prediction.h"
#include "modules/drawing_module.h"
#include "reports/chart_layout.h"

namespace tw {

struct ChartContent {
    const StationPrediction& prediction;  // with its curve
    const ForecastRequest& request;
    std::string sourceNote;
    std::optional<Instant> now;  // when the period holds the present moment
};

// The longest period whose every high and low is labelled; beyond it, those that fit.
inline constexpr std::chrono::hours EVERY_TIDE_LABELLED{7 * 24 + 1};

void drawChart(Canvas& canvas, ChartSize size, const ChartContent& content);

}  // namespace tw
