#pragma once
// The constituents beyond the program's 102 slots that the station data carry: rows of their
// own, summed after the slots by every output except the screens, the printout and the graph.
#include <array>
#include <string_view>

#include "engine/constituent_table.h"
#include "engine/engine_state.h"

namespace tw {

struct ExtraConstituentRow {
    double speed = 0.0;  // degrees per hour
    // As a slot's row: factor and argument terms, compounds reading the slots' arguments.
    ConstituentRow row;
};

// Row r describes extra constituent r, in the order of the sum.
extern const std::array<ExtraConstituentRow, EXTRA_ROW_COUNT> EXTRA_CONSTITUENT_TABLE;

// The row of a name as the companion file spells it; -1 for a name without a row.
int extraRowOf(std::string_view name);

}  // namespace tw
