#pragma once
// The graph screen behind key G of the table.
#include "console/console.h"
#include "presentation/prediction_table.h"

namespace tw {

inline constexpr const char* GRAPH_REFUSED_LINE =
    "A graphic display is not possible because of insufficient data.";
inline constexpr const char* GRAPH_REFUSED_PROMPT =
    "        Press <ENTER> to return to previous display.";

// Three days from the start date, scrolled with the arrow keys within the period; returns on R
// (or on ENTER after the message when the table showed missing data) in text mode.
void showTideGraph(Console& console, const TableContext& context, const PresentationState& state);

}  // namespace tw
