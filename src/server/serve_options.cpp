/*
 * Checks the option values of the server while they are still text. Each check returns either the
 * value or a message that quotes the refused text through safeText. The numeric checks differ only
 * in their upper limit and unit and share checkRange; the origin is checked character by character
 * because it ends up in a header.
 */
#include "server/serve_options.h"

#include "common/number_text.h"
#include "common/safe_text.h"

namespace tw {

namespace {

// A typed 0 is refused, although 0 in ServeOptions::threads means one a core: that default is had
// by not giving the option.
Checked<int> checkRange(std::string_view text, int most, const char* what) {
    const std::optional<int> n = plainWholeNumber(text);
    if (!n || *n < 1 || *n > most)
        return {std::nullopt, std::string("must be a number of ") + what + " from 1 to " +
                                  std::to_string(most) + ", not '" + safeText(text) + "'"};
    return {n, {}};
}

bool hostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == ':' || c == '[' || c == ']';
}

}  // namespace

Checked<int> checkServeThreads(std::string_view text) {
    return checkRange(text, MAX_SERVE_THREADS, "threads");
}

Checked<int> checkConnectionLimit(std::string_view text) {
    return checkRange(text, 10000, "connections");
}

Checked<int> checkIdleTimeout(std::string_view text) {
    return checkRange(text, 3600, "seconds");
}

// The number returned is still in MiB, whereas ServeOptions::maxAnswerBytes counts bytes.
Checked<int> checkMaxAnswer(std::string_view text) {
    return checkRange(text, 4096, "MiB");
}

Checked<std::string> checkCorsOrigin(std::string_view text) {
    if (text == "*") return {std::string(text), {}};
    // What goes into a header is only ever a plain origin: no line end can get in.
    std::string_view host = text;
    if (host.starts_with("https://"))
        host.remove_prefix(8);
    else if (host.starts_with("http://"))
        host.remove_prefix(7);
    else
        host = {};
    bool plain = !host.empty();
    for (char c : host) plain = plain && hostCharacter(c);
    if (!plain)
        return {std::nullopt, "'" + safeText(text) +
                                  "' is not an origin such as https://example.org or "
                                  "http://localhost:3000 (or * for any)"};
    return {std::string(text), {}};
}

}  // namespace tw
