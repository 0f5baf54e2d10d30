/*
 * Builds the HttpAnswer values that handlers return. Errors pass from failureAnswer through
 * httpStatus and errorAnswer to bytesAnswer, so that each has the same json shape. Security and
 * cross-origin headers are left out of those builders and appended by addCommonHeaders.
 */
#include "server/http_answers.h"

#include <strings.h>

#include "reports/json_station.h"

namespace tw {

namespace {

// Scripts, styles and requests from the server itself only; no frames, plugins or forms
// elsewhere.
const char* const PAGE_POLICY =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
    "connect-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";
// Data needs no scripts, images or styles, so a browser that opens it directly may load nothing on
// its behalf.
const char* const DATA_POLICY = "default-src 'none'; frame-ancestors 'none'";

}  // namespace

// TEXT and TABLE leave the switch for the plain text return at the end. Having no default case
// lets compilers warn when a new format is not handled here.
const char* contentType(OutputFormat format) {
    switch (format) {
        case OutputFormat::JSON:
            return "application/json";
        case OutputFormat::CSV:
            return "text/csv; charset=utf-8";
        case OutputFormat::ICS:
            return "text/calendar; charset=utf-8";
        case OutputFormat::PDF:
            return "application/pdf";
        case OutputFormat::TEXT:
        case OutputFormat::TABLE:
            break;
    }
    return "text/plain; charset=utf-8";
}

HttpAnswer bytesAnswer(int status, const char* type, std::string body) {
    HttpAnswer answer;
    answer.status = status;
    answer.headers.emplace_back("Content-Type", type);
    answer.body = std::move(body);
    return answer;
}

HttpAnswer errorAnswer(int status, const std::string& message) {
    Json error = {{"error", message}};
    // The replace handler puts a substitute character for invalid UTF-8, which dump would
    // otherwise throw on; messages can quote text from the request.
    return bytesAnswer(status, "application/json",
                       error.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
}

// Only faults the client can mend get a 4xx; damaged data, failed output and a missing module are
// the server's own and end as 500.
int httpStatus(FailureKind kind) {
    switch (kind) {
        case FailureKind::BAD_REQUEST:
            return 400;
        case FailureKind::NO_SUCH_STATION:
            return 404;
        case FailureKind::DAMAGED_DATA:
        case FailureKind::OUTPUT_FAILED:
        case FailureKind::MODULE_MISSING:
            break;
    }
    return 500;
}

HttpAnswer failureAnswer(const RequestFailure& failure) {
    return errorAnswer(httpStatus(failure.kind()), failure.what());
}

// Appends without looking for existing headers, so it must run once per answer.
void addCommonHeaders(HttpAnswer& answer, bool page, const std::string& corsOrigin) {
    answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
    answer.headers.emplace_back("Content-Security-Policy", page ? PAGE_POLICY : DATA_POLICY);
    answer.headers.emplace_back("Referrer-Policy", "no-referrer");
    if (!corsOrigin.empty()) {
        answer.headers.emplace_back("Access-Control-Allow-Origin", corsOrigin);
        // Tells caches that the answer depends on the request's Origin, so they do not reuse it
        // across origins.
        answer.headers.emplace_back("Vary", "Origin");
    }
}

// The first match wins if a header is repeated. A header sent with an empty value looks the same
// as an absent one.
std::string headerValue(const HttpRequest& request, const char* name) {
    for (const auto& [n, v] : request.headers)
        if (strcasecmp(n.c_str(), name) == 0) return v;
    return {};
}

}  // namespace tw
