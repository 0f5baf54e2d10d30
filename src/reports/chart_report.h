#pragma once
// A request's chart: the one station it names, predicted with its curve over the period and
// drawn as a PNG, SVG or PDF.
#include <cstdint>
#include <string>
#include <vector>

#include "forecast/forecast_run.h"
#include "modules/drawing_module.h"
#include "reports/chart_layout.h"

namespace tw {

enum class PictureFormat : uint8_t { PNG, SVG, PDF };

struct ChartOptions {
    PictureFormat format = PictureFormat::PNG;
    ChartSize size = DEFAULT_CHART_SIZE;
};

inline constexpr int MAX_CHART_DAYS = 31;

// The picture's bytes. Throws RequestFailure: several stations, a period of more than
// MAX_CHART_DAYS, a station with unknown differences (bad request), a missing drawing module.
std::string chartPicture(const ForecastContext& context, const ForecastRequest& request,
                         const std::vector<ChosenStation>& chosen, const ChartOptions& options);

// The DrawingModule, or the failure that it is missing.
const DrawingModule& loadedDrawingModule();

}  // namespace tw
