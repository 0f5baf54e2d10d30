#pragma once
// A request's target as the client sent it, taken apart: the path's segments and the query's
// parameters, each decoded. A %2F inside a segment stays inside it, so that an id holding a
// slash can be one segment or several.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct QueryParameter {
    std::string name;
    std::string value;
};

struct RequestTarget {
    std::vector<std::string> segments;  // "/api/v1/now" -> api, v1, now; "/" -> none
    std::vector<QueryParameter> query;  // in the order sent
};

struct ParsedTarget {
    std::optional<RequestTarget> target;
    std::string error;  // why the target cannot be read
};

ParsedTarget parseTarget(std::string_view raw);

// %XX decoded, and + as a space where asked (in a query); empty when a % does not begin two
// hex digits or names a NUL.
std::optional<std::string> percentDecoded(std::string_view text, bool plusIsSpace);

// The segments from `from` on, joined by slashes: an id given as several segments.
std::string joinedSegments(const std::vector<std::string>& segments, size_t from);

}  // namespace tw
