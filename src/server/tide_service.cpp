/*
 * Takes each request from the HTTP module through the limits, the route table and the route's
 * handler to an answer, and later counts and logs it. answer wraps routed, so refusals and
 * failures get the same common headers as good answers. finished works out the endpoint again from
 * the target, since nothing is carried over from answer to it. The metrics gathered there are read
 * back through metrics() for /metrics.
 */
#include "server/tide_service.h"

#include <exception>

#include "server/access_log.h"
#include "server/http_answers.h"
#include "server/route_table.h"

namespace tw {

namespace {

// The name is compared exactly, case included, so a handler that sets its own caching must spell
// it "Cache-Control" or a second header is added.
bool hasHeader(const HttpAnswer& answer, const char* name) {
    for (const auto& [n, v] : answer.headers)
        if (n == name) return true;
    return false;
}

// Also asks for the connection to be closed. The 400, 404 and 500 answers in routed do not come
// through here.
HttpAnswer refused(int status, const std::string& message) {
    HttpAnswer answer = errorAnswer(status, message);
    answer.close = true;
    return answer;
}

}  // namespace

std::string endpointOf(const std::string& target) {
    const ParsedTarget parsed = parseTarget(target);
    if (!parsed.target) return "unknown";
    const std::optional<RouteMatch> match = matchRoute(*parsed.target);
    return match ? match->route->endpoint : "unknown";
}

// The context is kept by reference and must outlive the service. runServer sets metricsText only
// after building the service, and a copy made here would miss it.
TideService::TideService(const ServiceContext& context, ServiceLimits limits)
    : context_(context), limits_(std::move(limits)) {}

HttpAnswer TideService::answer(const HttpRequest& request) {
    HttpAnswer answer = routed(request);
    addCommonHeaders(answer, endpointOf(request.target) == "page", limits_.corsOrigin);
    if (!hasHeader(answer, "Cache-Control"))
        answer.headers.emplace_back("Cache-Control", "no-cache");
    return answer;
}

// The order matters: size and load are checked before the target is parsed, so an oversized or
// surplus request costs no routing or forecast.
HttpAnswer TideService::routed(const HttpRequest& request) {
    if (request.target.size() > MAX_TARGET_BYTES)
        return refused(414, "the request's target is longer than " +
                                std::to_string(MAX_TARGET_BYTES) + " bytes");
    if (request.headerBytes > MAX_HEADER_BYTES)
        return refused(431, "the request's headers are larger than " +
                                std::to_string(MAX_HEADER_BYTES) + " bytes");
    // With a limit of 256, a request that sees 256 open connections is answered and one that sees
    // 257 gets the 503. runServer lets the library accept 64 more than the limit, which leaves
    // room to send it.
    if (request.openConnections > limits_.connectionLimit) {
        HttpAnswer busy = refused(503,
                                  "the server is answering as many connections as it can; "
                                  "try again in a moment");
        busy.headers.emplace_back("Retry-After", "1");
        return busy;
    }
    if (request.method != "GET" && request.method != "HEAD") {
        // A browser's preflight is answered only when another origin may read the answers;
        // otherwise OPTIONS gets the 405 like other methods.
        if (request.method == "OPTIONS" && !limits_.corsOrigin.empty()) {
            HttpAnswer preflight;
            preflight.status = 204;
            preflight.headers = {
                {"Access-Control-Allow-Methods", "GET, HEAD"},
                {"Access-Control-Allow-Headers", "If-None-Match, If-Modified-Since"},
                {"Access-Control-Max-Age", "600"}};
            return preflight;
        }
        HttpAnswer wrong = refused(405, "only GET and HEAD are answered");
        wrong.headers.emplace_back("Allow", "GET, HEAD");
        return wrong;
    }
    if (request.hasBody) return refused(413, "a request here has no body");
    const ParsedTarget parsed = parseTarget(request.target);
    if (!parsed.target) return errorAnswer(400, parsed.error);
    const std::optional<RouteMatch> match = matchRoute(*parsed.target);
    if (!match) return errorAnswer(404, "no such path; the API is under /api/v1/");
    // A handler reports a refusal by throwing RequestFailure. That catch must stay ahead of the
    // general one, which turns other standard exceptions into a 500 instead of letting them reach
    // the HTTP library.
    try {
        return match->route->answer(RouteCall{context_, request, *parsed.target, match->id});
    } catch (const RequestFailure& f) {
        return failureAnswer(f);
    } catch (const std::exception& e) {
        return errorAnswer(500, std::string("the server failed: ") + e.what());
    }
}

void TideService::finished(const HttpRequest& request, int status, size_t bodyBytes, bool) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - request.received).count();
    // A status of 0 is left out of the metrics but still logged.
    if (status != 0) metrics_.record(endpointOf(request.target), status, seconds);
    if (limits_.accessLog)
        writeLogLine(accessLogLine(request, status, bodyBytes, std::chrono::system_clock::now()));
}

}  // namespace tw
