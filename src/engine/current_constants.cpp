#include "engine/current_constants.h"

#include <optional>

#include "engine/astronomical_arguments.h"
#include "engine/constituent_arguments.h"
#include "engine/day_count.h"
#include "engine/harmonic_constants.h"
#include "engine/harmonic_sum.h"

namespace tw {

std::string currentConstantsFileName(std::string_view stem) {
    return "CURRENTS\\" + std::string(stem) + ".xhc";
}

bool loadCurrentConstants(const DataDirectory& data, std::string_view stem,
                          ReferenceConstants& constants) {
    // The stem comes from the index: it must name a file inside CURRENTS and nothing else.
    if (!DataDirectory::isPlainName(stem)) return false;
    const std::optional<std::string> content = data.readFile(currentConstantsFileName(stem));
    if (!content) return false;
    return parseHarmonicConstants(*content, constants);
}

void prepareCurrentRun(const ProgramTables& tables, const PredictionRequest& request,
                       const ReferenceConstants& constants, EngineState& state) {
    state.argumentDate = argumentDate(tables, request);
    state.dayCount = dayCount(state.argumentDate);
    state.astronomy = computeAstronomicalArguments(state.dayCount, request.quadrantOfQ);
    state.constituents = computeConstituentArguments(state.astronomy);
    state.constants = constants;
    buildActiveConstituents(state.constants, state.constituents, tables, state.active);
    buildHourlySeries(tables.cosineTable, request.numberOfDays, state);
}

}  // namespace tw
