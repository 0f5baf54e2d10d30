#pragma once
// The access log: a line a request in the common log format, on standard error.
#include <chrono>
#include <string>

#include "modules/http_module.h"

namespace tw {

// host - - [15/Jul/2027:12:00:00 +0000] "GET /healthz HTTP/1.1" 200 16; the target's quotes,
// backslashes, control bytes and bytes beyond ASCII as \xHH. No body is ever logged.
std::string accessLogLine(const HttpRequest& request, int status, size_t bodyBytes,
                          std::chrono::system_clock::time_point when);

// The line in one write, so that lines of requests answered at once never mix.
void writeLogLine(const std::string& line);

}  // namespace tw
