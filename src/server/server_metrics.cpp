/*
 * Counts finished requests and writes the counts out as Prometheus text. Threads that answer
 * requests call record while another may be in text, so both hold the same lock from start to end
 * and a scrape sees the counters and histograms of one moment. The gauges are not kept here: the
 * caller reads them and passes them in.
 */
#include "server/server_metrics.h"

#include "common/number_text.h"

namespace tw {

namespace {

// Six decimals with the trailing zeros cut: 0.0005 goes from "0.000500" to "0.0005", and 10 from
// "10.000000" to "10". The zeros stop at the point, so those of a whole number survive.
std::string number(double value) {
    std::string out;
    appendFixed(out, value, 6);
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
    return out;
}

}  // namespace

void ServerMetrics::record(const std::string& endpoint, int status, double seconds) {
    const std::lock_guard<std::mutex> hold(lock_);
    ++requests_[{endpoint, status}];
    Latency& l = latency_[endpoint];
    // Finds the first bound not below the time: 0.003 s goes to the bucket of 0.005, and exactly
    // 0.005 s does too, as le means at most. Above 10 s no bucket is raised, and the request shows
    // only in the count and the sum.
    size_t bucket = 0;
    while (bucket < BUCKETS.size() && seconds > BUCKETS[bucket]) ++bucket;
    if (bucket < BUCKETS.size()) ++l.counts[bucket];
    ++l.count;
    l.sum += seconds;
}

std::string ServerMetrics::text(const ServerGauges& gauges) const {
    const std::lock_guard<std::mutex> hold(lock_);
    std::string out =
        "# HELP tidewatch_http_requests_total Requests answered, by endpoint and status.\n"
        "# TYPE tidewatch_http_requests_total counter\n";
    for (const auto& [key, count] : requests_)
        out += "tidewatch_http_requests_total{endpoint=\"" + key.first + "\",status=\"" +
               std::to_string(key.second) + "\"} " + std::to_string(count) + "\n";
    out +=
        "# HELP tidewatch_http_request_duration_seconds From the request line to the answer "
        "sent.\n"
        "# TYPE tidewatch_http_request_duration_seconds histogram\n";
    for (const auto& [endpoint, l] : latency_) {
        const std::string label = "endpoint=\"" + endpoint + "\"";
        // Prometheus buckets are cumulative while the stored ones are not, so they are summed on
        // the way: counts of 2, 0, 1 are written as 2, 2, 3. The +Inf bucket takes the total
        // count, which includes the times beyond the last bound.
        uint64_t below = 0;
        for (size_t i = 0; i < BUCKETS.size(); ++i) {
            below += l.counts[i];
            out += "tidewatch_http_request_duration_seconds_bucket{" + label + ",le=\"" +
                   number(BUCKETS[i]) + "\"} " + std::to_string(below) + "\n";
        }
        out += "tidewatch_http_request_duration_seconds_bucket{" + label + ",le=\"+Inf\"} " +
               std::to_string(l.count) + "\n";
        out += "tidewatch_http_request_duration_seconds_sum{" + label + "} " + number(l.sum) + "\n";
        out += "tidewatch_http_request_duration_seconds_count{" + label + "} " +
               std::to_string(l.count) + "\n";
    }
    out +=
        "# HELP tidewatch_stations_loaded Stations in the catalogue served.\n"
        "# TYPE tidewatch_stations_loaded gauge\n"
        "tidewatch_stations_loaded " +
        std::to_string(gauges.stationsLoaded) +
        "\n"
        "# HELP tidewatch_http_requests_in_flight Requests received and not yet answered in "
        "full, this one included.\n"
        "# TYPE tidewatch_http_requests_in_flight gauge\n"
        "tidewatch_http_requests_in_flight " +
        std::to_string(gauges.inFlight) +
        "\n"
        "# HELP tidewatch_http_connections_open Connections open.\n"
        "# TYPE tidewatch_http_connections_open gauge\n"
        "tidewatch_http_connections_open " +
        std::to_string(gauges.openConnections) + "\n";
    return out;
}

}  // namespace tw
