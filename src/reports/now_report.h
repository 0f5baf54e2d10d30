#pragma once
// The tide now at each station asked for: text for people, a json object for programs, a csv
// line a station.
#include <string>
#include <vector>

#include "forecast/forecast_run.h"
#include "forecast/now_reading.h"
#include "reports/output_sink.h"
#include "reports/report_format.h"

namespace tw {

inline constexpr const char* NOW_CSV_HEADING =
    "station_id,subregion,slot,name,latitude,longitude,tz,time,level,unit,datum,direction,"
    "rate_per_hour,previous_high_time,previous_high,previous_low_time,previous_low,"
    "next_high_time,next_high,next_low_time,next_low";

std::string writeNowText(const std::vector<NowReading>& readings, const NowRequest& request);
std::string writeNowCsv(const std::vector<NowReading>& readings, const NowRequest& request);
std::string writeNowJson(const std::vector<NowReading>& readings, const NowRequest& request);

// The stations chosen, read at the moment asked, written to sink; the notices for the user
// beside it (see farStationNotices). Throws RequestFailure.
std::vector<std::string> runNowReport(const ForecastContext& context, const NowRequest& request,
                                      OutputFormat format, OutputSink& sink);

}  // namespace tw
