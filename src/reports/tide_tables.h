#pragma once
// Printed tide tables: the stations of a run in their order as one PDF, each station's sheet
// and then a page for each month of the period, written to the sink as the pages are done.
#include <cstddef>
#include <functional>

#include "forecast/forecast_run.h"
#include "reports/output_sink.h"
#include "reports/report_format.h"

namespace tw {

// The run's request must ask for the sun and the moon. Throws RequestFailure: a station that
// fails, a missing drawing module, a failed write (bytes written before stay written).
void writeTideTables(const ForecastContext& context, ForecastRun& run, PaperSize paper,
                     OutputSink& sink, const std::function<void(size_t done)>& progress = {});

}  // namespace tw
