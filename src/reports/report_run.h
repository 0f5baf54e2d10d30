#pragma once
// A request in, a report's bytes out: the stations chosen and predicted, and each written in
// the format asked for, to a sink.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "forecast/forecast_request.h"
#include "forecast/forecast_run.h"
#include "reports/chart_report.h"
#include "reports/output_sink.h"
#include "reports/report_format.h"

namespace tw {

struct ReportRequest {
    ForecastRequest forecast;
    OutputFormat format = OutputFormat::TEXT;
    // Also the graph of the period's first three days, of a single station.
    bool graph = false;
    // Also the chart of the period, of a single station.
    std::optional<ChartOptions> chart;
    PaperSize paper = PaperSize::A4;  // of the tables
    // A calendar's DTSTAMP; the present minute when empty.
    std::optional<Instant> calendarStamp;
    // A calendar subscribed to: how often its readers should fetch it again.
    std::optional<std::chrono::minutes> calendarRefresh;
};

// Told of the stations as they are done (not for the table, which is made at once).
class ReportProgress {
  public:
    virtual ~ReportProgress() = default;
    // Before the first byte is written: how many stations will run; whether to be told now
    // and then, from the thread that called runReport, how many are done.
    virtual bool starting(size_t stations) = 0;
    virtual void done(size_t stations) = 0;
};

struct ReportResult {
    std::optional<std::string> graphPng;  // when the graph is asked for
    std::optional<std::string> chart;     // when the chart is asked for
    // Lines for the user beside the report (a station chosen far from the position asked).
    std::vector<std::string> notices;
};

// Text, csv, json and calendars are written station by station as the stations are done, in
// their order, once a check of every station shows none can fail; the table, and any report
// with the graph, when they are whole. Throws RequestFailure; bytes written before a failure
// stay written.
ReportResult runReport(const ForecastContext& context, const ReportRequest& request,
                       OutputSink& sink, ReportProgress* progress = nullptr);

// The notice that the station chosen nearest to a position lies far from it; empty otherwise.
std::vector<std::string> farStationNotices(const StationChoice& choice,
                                           const std::vector<ChosenStation>& chosen);

}  // namespace tw
