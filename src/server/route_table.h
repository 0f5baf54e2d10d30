#pragma once
// Every path the server answers, a row each: the segments it begins with, whether a station id
// follows (as one %2F-escaped segment or as several), the name it is counted under in
// /metrics and the answer. A new endpoint is a new row.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "server/service_context.h"

namespace tw {

struct Route {
    const char* endpoint;  // the /metrics label
    std::span<const std::string_view> segments;
    bool takesId = false;       // a station id follows the segments
    std::string_view idSuffix;  // what ends the id's last segment: ".ics"
    HttpAnswer (*answer)(const RouteCall& call) = nullptr;
};

std::span<const Route> routes();

struct RouteMatch {
    const Route* route = nullptr;
    std::string id;
};

// The route of a path; empty when none has it.
std::optional<RouteMatch> matchRoute(const RequestTarget& target);

}  // namespace tw
