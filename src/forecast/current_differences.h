#pragma once
// A subordinate current station's events from its reference station's, as NOAA's tables
// make them: each slack moved by its own time difference, each maximum by the flood's or the
// ebb's, its speed times that side's ratio. A minimum takes the difference and ratio of the
// maxima beside it, of its own side (NOAA's practice in its published tables). The four
// differences can change the order of events, so they are applied to the finished list and
// the result sorted, never inside the search.
#include <vector>

#include "forecast/current_event.h"
#include "stations/current_index.h"

namespace tw {

std::vector<CurrentEvent> subordinateEvents(const std::vector<CurrentEvent>& reference,
                                            const CurrentDifferences& differences);

}  // namespace tw
