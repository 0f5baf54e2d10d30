#pragma once
// The paged prediction table, from which P prints and G shows the graph.
#include <string>

#include "common/prediction_request.h"
#include "common/program_tables.h"
#include "common/tide_event_list.h"
#include "console/console.h"
#include "presentation/presentation_state.h"

namespace tw {

struct TableContext {
    const ProgramTables& tables;
    const PredictionRequest& request;
    const std::string& stationName;
    const TideEventList& events;
};

// Returns when the user presses X.
void showPredictionTable(Console& console, const TableContext& context, PresentationState& state);

}  // namespace tw
