#pragma once
// The framed screen for a file that cannot be read; ENTER ends the program.
#include <string_view>

#include "common/prediction_request.h"
#include "console/console.h"

namespace tw {

enum class MissingFileKind { STATION_FILE, REFERENCE_FILE, HISTORY_FILE, NOTES_FILE };

// Exit status of the program after a missing-file screen.
constexpr int MISSING_FILE_STATUS = 1;

// Names the file from the request (subregion code, region) or the reference stem; waits for
// ENTER and ends the program by throwing ProgramExit.
[[noreturn]] void showMissingFileScreen(Console& console, MissingFileKind kind,
                                        const PredictionRequest& request,
                                        std::string_view referenceStem = {});

}  // namespace tw
