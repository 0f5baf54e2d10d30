#pragma once
// What /metrics tells, in the Prometheus text format: the requests answered by endpoint and
// status, how long they took, and the state of the server.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace tw {

struct ServerGauges {
    size_t stationsLoaded = 0;
    size_t inFlight = 0;
    size_t openConnections = 0;
};

class ServerMetrics {
  public:
    // endpoint is one of the route table's names, so the labels stay few.
    void record(const std::string& endpoint, int status, double seconds);
    std::string text(const ServerGauges& gauges) const;

  private:
    static constexpr std::array<double, 14> BUCKETS = {
        0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1.0, 2.5, 5.0, 10.0};
    struct Latency {
        std::array<uint64_t, BUCKETS.size()> counts{};  // in its bucket alone
        uint64_t count = 0;
        double sum = 0.0;
    };
    mutable std::mutex lock_;
    std::map<std::pair<std::string, int>, uint64_t> requests_;
    std::map<std::string, Latency> latency_;
};

}  // namespace tw
