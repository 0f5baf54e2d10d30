// `tidewatch serve`: the server on the data directory, until a signal stops it.
#include "cli/commands.h"
#include "server/serve_run.h"

namespace tw {

CommandResult runServeCommand(const DataDirectory& data, const ServeOptions& options) {
    return CommandResult{runServer(data, options), {}, {}};
}

}  // namespace tw
