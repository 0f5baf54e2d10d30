#pragma once
// The current now at each current station asked for: text for people, a json object for
// programs, a csv line a station.
#include <string>
#include <vector>

#include "forecast/current_forecast.h"
#include "forecast/current_now.h"
#include "reports/output_sink.h"
#include "reports/report_format.h"

namespace tw {

inline constexpr const char* CURRENT_NOW_CSV_HEADING =
    "station_id,name,latitude,longitude,time,speed,direction,state,unit,previous_slack_type,"
    "previous_slack_time,next_slack_type,next_slack_time,next_maximum_type,next_maximum_time,"
    "next_maximum_speed";

std::string writeCurrentNowText(const std::vector<CurrentNowReading>& readings,
                                const CurrentNowRequest& request);
std::string writeCurrentNowCsv(const std::vector<CurrentNowReading>& readings,
                               const CurrentNowRequest& request);
std::string writeCurrentNowJson(const std::vector<CurrentNowReading>& readings,
                                const CurrentNowRequest& request);

// The stations chosen, read at the moment asked, written to sink; the notices for the user
// beside it (see farCurrentNotices). Throws RequestFailure.
std::vector<std::string> runCurrentNowReport(const CurrentContext& context,
                                             const CurrentNowRequest& request, OutputFormat format,
                                             OutputSink& sink);

}  // namespace tw
