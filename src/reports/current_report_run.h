#pragma once
// A current request in, a report's bytes out: the stations chosen and predicted, and each
// written in the format asked for, station by station as they are done, to a sink.
#include <string>
#include <vector>

#include "forecast/current_forecast.h"
#include "reports/output_sink.h"
#include "reports/report_format.h"
#include "reports/report_run.h"

namespace tw {

struct CurrentReportRequest {
    CurrentRequest forecast;
    OutputFormat format = OutputFormat::TEXT;  // text, csv, json or ics
};

// Written once a check of every station shows none can fail. Throws RequestFailure; bytes
// written before a failure stay written. Returns the lines for the user beside the report (a
// station chosen far from the position asked).
std::vector<std::string> runCurrentReport(const CurrentContext& context,
                                          const CurrentReportRequest& request, OutputSink& sink,
                                          ReportProgress* progress = nullptr);

// The notice that the current station chosen nearest to a position lies far from it; empty
// otherwise.
std::vector<std::string> farCurrentNotices(const StationChoice& choice,
                                           const std::vector<ChosenCurrent>& chosen);

}  // namespace tw
