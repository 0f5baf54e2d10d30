#pragma once
// Non-interactive commands; each returns the process exit status.
#include <string>
#include <vector>

#include "console/data_directory.h"

namespace tw {

// args are the words after the command name.
int runPredictCommand(const DataDirectory& data, const std::vector<std::string>& args);
int runStationsCommand(const DataDirectory& data, const std::vector<std::string>& args);

}  // namespace tw
