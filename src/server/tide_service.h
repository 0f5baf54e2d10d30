#pragma once
// The server's handler: a request checked against the limits (its size, its method, a body,
// the connections open), routed, answered, counted and logged.
#include <string>

#include "modules/http_module.h"
#include "server/server_metrics.h"
#include "server/service_context.h"

namespace tw {

inline constexpr size_t MAX_TARGET_BYTES = 8 * 1024;
inline constexpr size_t MAX_HEADER_BYTES = 16 * 1024;

struct ServiceLimits {
    size_t connectionLimit = 256;  // past it: 503
    std::string corsOrigin;        // empty: no Access-Control headers
    bool accessLog = true;
};

class TideService : public HttpHandler {
  public:
    TideService(const ServiceContext& context, ServiceLimits limits);
    HttpAnswer answer(const HttpRequest& request) override;
    void finished(const HttpRequest& request, int status, size_t bodyBytes, bool sent) override;
    const ServerMetrics& metrics() const { return metrics_; }

  private:
    HttpAnswer routed(const HttpRequest& request);

    const ServiceContext& context_;
    ServiceLimits limits_;
    ServerMetrics metrics_;
};

// The /metrics label of a request's path: its route's, else "unknown".
std::string endpointOf(const std::string& target);

}  // namespace tw
