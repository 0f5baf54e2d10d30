// Stand-ins until the non-interactive commands land.
#include <iostream>

#include "cli/commands.h"

namespace tw {

int runPredictCommand(const DataDirectory&, const std::vector<std::string>&) {
    std::cerr << "tidewatch: the predict command is not available in this build\n";
    return 1;
}

}  // namespace tw
