#pragma once
// A current station's harmonic constants: the speed along its flood axis (positive flooding,
// negative ebbing) is the engine's harmonic sum on them, the mean flow its constant term, in
// knots where the tide's are feet. The file has the tide stations' layout, in thousandths of
// a knot, in a directory of its own.
#include <string>
#include <string_view>

#include "common/prediction_request.h"
#include "common/program_tables.h"
#include "engine/engine_state.h"
#include "files/data_directory.h"

namespace tw {

// "CURRENTS\" + stem + ".xhc"
std::string currentConstantsFileName(std::string_view stem);

// False when the stem is not a plain name, the file is missing, or it does not hold 206
// numbers that fit 16 bits; constants is then left as it was.
bool loadCurrentConstants(const DataDirectory& data, std::string_view stem,
                          ReferenceConstants& constants);

// Day count, arguments, the constants and the hourly series of the request's span in state:
// the engine up to the search, as a tide reference station's run prepares it.
void prepareCurrentRun(const ProgramTables& tables, const PredictionRequest& request,
                       const ReferenceConstants& constants, EngineState& state);

}  // namespace tw
