#pragma once
// One whole prediction: day count, arguments, constants, hourly series, search, corrections.
#include <cstdint>
#include <functional>
#include <string>

#include "common/prediction_request.h"
#include "common/program_tables.h"
#include "common/substation_record.h"
#include "common/tide_event_list.h"
#include "engine/engine_state.h"
#include "files/data_directory.h"

namespace tw {

struct StationTimeOffsets {
    int16_t highWaterTimeOffset = 0;
    int16_t lowWaterTimeOffset = 0;
};

// The files of a reference station.
enum class ReferenceFile : uint8_t { CONSTANTS, EXTRA_CONSTITUENTS };

struct EngineOutcome {
    bool ok = true;
    // The reference stem that could not be read (for the missing-constants screen), and which
    // of its files.
    std::string failedStem;
    ReferenceFile failedFile = ReferenceFile::CONSTANTS;
};

class CompanionFiles;

// workingNotice is called first (the interactive program shows its notice there); may be empty.
// companions, when given, says which reference stations have a companion file.
EngineOutcome runTideEngine(const ProgramTables& tables, const PredictionRequest& request,
                            const SubstationRecord& station, StationTimeOffsets offsets,
                            const DataDirectory& data, EngineState& state, TideEventList& events,
                            const std::function<void()>& workingNotice = {},
                            const CompanionFiles* companions = nullptr);

}  // namespace tw
