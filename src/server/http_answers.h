#pragma once
// The shapes of the server's answers: bytes of a format with their type, the json error, the
// status of each kind of failure, and the headers every answer carries.
#include <string>

#include "common/request_failure.h"
#include "modules/http_module.h"
#include "reports/report_format.h"

namespace tw {

// "application/json", "text/csv; charset=utf-8", ...
const char* contentType(OutputFormat format);

HttpAnswer bytesAnswer(int status, const char* type, std::string body);
// {"error": "..."}
HttpAnswer errorAnswer(int status, const std::string& message);
HttpAnswer failureAnswer(const RequestFailure& failure);
int httpStatus(FailureKind kind);

// Headers of every answer: no sniffing, a content policy (the page's own for the page, none at
// all for data), and where an origin is allowed to read them, that origin.
void addCommonHeaders(HttpAnswer& answer, bool page, const std::string& corsOrigin);

// The value of a request header, any case of its name; empty when it is not there.
std::string headerValue(const HttpRequest& request, const char* name);

}  // namespace tw
