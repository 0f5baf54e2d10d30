#pragma once
// The pages of printed tide tables: a station's sheet, then a page for each month of the
// period with every day's highs and lows, sunrise and sunset and the moon's phases.
#include <date/date.h>

#include <string>
#include <vector>

#include "forecast/station_prediction.h"
#include "modules/drawing_module.h"
#include "reports/report_format.h"

namespace tw {

struct PaperPage {
    double width = 0.0;  // points
    double height = 0.0;
};
PaperPage paperPage(PaperSize paper);

// What every page of a station's tables shows: the station, the page's number among all.
struct TablesPage {
    const StationPrediction& prediction;  // with sunrise, sunset and the phases
    const ForecastRequest& request;
    std::string sourceNote;
    PaperSize paper = PaperSize::A4;
    int number = 1;
    int count = 1;
};

// The months the period touches, in order.
std::vector<date::year_month> periodMonths(const PredictionPeriod& period);

void drawSheetPage(Canvas& canvas, const TablesPage& page);
void drawMonthPage(Canvas& canvas, const TablesPage& page, date::year_month month);

}  // namespace tw
