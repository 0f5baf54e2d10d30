#pragma once
// `serve`: the catalogue and the tables loaded once, the HTTP server started on them, and on
// SIGTERM or SIGINT no new connections, the requests under way finished (five seconds at
// most) and exit status 0.
#include "files/data_directory.h"
#include "server/serve_options.h"

namespace tw {

// Messages and the access log go to standard error; the exit status.
int runServer(const DataDirectory& data, const ServeOptions& options);

}  // namespace tw
