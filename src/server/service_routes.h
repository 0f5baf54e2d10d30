#pragma once
// The answers about the server itself and its page: /healthz, /metrics, the page's files.
#include "modules/http_module.h"
#include "server/service_context.h"

namespace tw {

HttpAnswer healthAnswer(const RouteCall& call);
HttpAnswer metricsAnswer(const RouteCall& call);
HttpAnswer pageAnswer(const RouteCall& call);

}  // namespace tw
