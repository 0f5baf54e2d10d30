#pragma once
// The non-interactive commands. Each gives its exit status and what is left to write: the
// caller writes it, so that a write error is reported the same way for both.
#include <string>
#include <utility>

#include "cli/current_options.h"
#include "cli/predict_options.h"
#include "files/data_directory.h"
#include "server/serve_options.h"

namespace tw {

struct CommandResult {
    CommandResult(int status = 0, std::string out = {}, std::string err = {})
        : status(status), out(std::move(out)), err(std::move(err)) {}

    int status = 0;
    std::string out;  // for standard output, after what the command wrote there itself
    std::string err;  // for standard error, lines ended with '\n'
};

// Writes its report to standard output as it is made.
CommandResult runPredictCommand(const DataDirectory& data, const PredictOptions& options);
CommandResult runNowCommand(const DataDirectory& data, const NowOptions& options);
CommandResult runCurrentsCommand(const DataDirectory& data, const CurrentsOptions& options);
CommandResult runStationsCommand(const DataDirectory& data, const StationsOptions& options);
CommandResult runRegionsCommand(const DataDirectory& data, const RegionsOptions& options);
// Runs until SIGTERM or SIGINT, its messages and access log on standard error.
CommandResult runServeCommand(const DataDirectory& data, const ServeOptions& options);

}  // namespace tw
