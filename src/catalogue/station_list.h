#pragma once
// The paged list of a subregion's stations, from which the user picks one by its ID.
#include <cstdint>

#include "common/substation_record.h"
#include "console/console.h"

namespace tw {

constexpr int STATIONS_PER_PAGE = 18;

enum class StationListOutcome { SELECTED, EXIT };

// SELECTED with stationId set to a listed slot, or EXIT (key X) for the repeat-run question.
// Leaves the text window restricted to the list rows.
StationListOutcome showStationList(Console& console, const SubstationTable& table,
                                   int16_t& stationId);

}  // namespace tw
