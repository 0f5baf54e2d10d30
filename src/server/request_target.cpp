/*
 * Takes a request's raw target apart into decoded path segments and name and value pairs. The text
 * is split at its separators first and each piece is decoded afterwards, so an escaped / or &
 * stays inside its piece. One bad escape refuses the whole target.
 */
#include "server/request_target.h"

namespace tw {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        const size_t at = text.find(separator, from);
        // Empty parts are kept: "a//b" gives three parts, and an empty text gives one.
        parts.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

std::optional<std::string> percentDecoded(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be there: "%41" at the end of the text passes, "%4" does not.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            // %00 is refused along with bad digits, so no escape can put a zero byte into the
            // result.
            if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

ParsedTarget parseTarget(std::string_view raw) {
    if (raw.empty() || raw.front() != '/')
        return {std::nullopt, "the request's target must be a path beginning with /"};
    const size_t question = raw.find('?');
    const std::string_view path = raw.substr(0, question);
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : raw.substr(question + 1);
    RequestTarget target;
    // The root path gives no segments at all, while "/a/" gives "a" and an empty one.
    if (path != "/") {
        for (std::string_view segment : split(path.substr(1), '/')) {
            std::optional<std::string> decoded = percentDecoded(segment, false);
            if (!decoded) return {std::nullopt, "the path holds a bad %-escape"};
            target.segments.push_back(std::move(*decoded));
        }
    }
    if (!query.empty()) {
        for (std::string_view pair : split(query, '&')) {
            // Stray separators, as in "a=1&&b=2", are passed over.
            if (pair.empty()) continue;
            const size_t equals = pair.find('=');
            std::optional<std::string> name = percentDecoded(pair.substr(0, equals), true);
            // A name without = gets an empty value. Only the first = divides, so "a=b=c" has the
            // value "b=c".
            std::optional<std::string> value = percentDecoded(
                equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1),
                true);
            if (!name || !value) return {std::nullopt, "the query holds a bad %-escape"};
            target.query.push_back({std::move(*name), std::move(*value)});
        }
    }
    return {std::move(target), {}};
}

std::string joinedSegments(const std::vector<std::string>& segments, size_t from) {
    std::string out;
    for (size_t i = from; i < segments.size(); ++i) {
        if (i > from) out += '/';
        out += segments[i];
    }
    return out;
}

}  // namespace tw
