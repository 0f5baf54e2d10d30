#pragma once
// The graph and the printout for the predict command: no console, straight to a file or text.
#include <string>

#include "presentation/prediction_table.h"

namespace tw {

enum class GraphFileResult { WRITTEN, MISSING_DATA, WRITE_FAILED };

// The three days from the start date in the large layout, as G shows them first, written as a
// PNG. Refused, as the graph screen refuses, when a requested day has a missing time or height.
GraphFileResult writeGraphPng(const std::string& path, const TableContext& context);

// The printout's listing as one text (lines end with '\n').
std::string printoutText(const TableContext& context);

}  // namespace tw
