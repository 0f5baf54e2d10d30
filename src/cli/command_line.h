#pragma once
// The program's command line: the interactive program's options and the two commands with
// theirs, parsed with CLI11; help for each.
#include <cstdint>
#include <optional>
#include <string>

#include "cli/current_options.h"
#include "cli/predict_options.h"
#include "server/serve_options.h"

namespace tw {

enum class ProgramCommand : uint8_t {
    INTERACTIVE,
    PREDICT,
    NOW,
    STATIONS,
    REGIONS,
    CURRENTS,
    SERVE
};

struct ProgramOptions {
    std::optional<std::string> dataDir;  // --data, before or after the command word
    std::optional<std::string> keysFile;
    std::optional<std::string> snapshot;
    ProgramCommand command = ProgramCommand::INTERACTIVE;
    PredictOptions predict;
    NowOptions now;
    StationsOptions stations;
    RegionsOptions regions;
    CurrentsOptions currents;
    ServeOptions serve;
};

struct ParsedCommandLine {
    std::optional<ProgramOptions> options;  // empty when the program ends at once
    int status = 0;
    std::string out;  // help or the version
    std::string err;  // one line for a bad option
};

ParsedCommandLine parseCommandLine(int argc, const char* const* argv);

// "predict"; empty for the interactive program.
std::string commandName(ProgramCommand command);
// "tidewatch predict: ", the start of every message of the command.
std::string messagePrefix(ProgramCommand command);

}  // namespace tw
