#pragma once
// What `serve` is told: where to listen, how many threads answer, which other origin may read
// the answers, and the limits that keep it answering.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "server/listen_address.h"

namespace tw {

struct ServeOptions {
    ListenAddress listen;    // loopback unless named
    int threads = 0;         // 0: one a core
    std::string corsOrigin;  // empty: no other origin's pages may read the answers
    // Open connections answered; past it a request gets 503, and past that by a margin the
    // library drops new connections.
    size_t connectionLimit = 256;
    std::chrono::seconds idleTimeout{30};  // a connection that sends or reads nothing this long
    // An answer is held whole before it is sent: one larger is refused.
    size_t maxAnswerBytes = size_t{128} << 20;
};

inline constexpr int MAX_SERVE_THREADS = 256;
Checked<int> checkServeThreads(std::string_view text);
Checked<int> checkConnectionLimit(std::string_view text);  // 1 to 10000
Checked<int> checkIdleTimeout(std::string_view text);      // seconds, 1 to 3600
Checked<int> checkMaxAnswer(std::string_view text);        // MiB, 1 to 4096
// *, or an origin as a browser sends it: http://host or https://host:port, no path.
Checked<std::string> checkCorsOrigin(std::string_view text);

}  // namespace tw
