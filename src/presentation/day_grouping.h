#pragma once
// Splitting the event list into calendar days where the hour falls back.
#include "common/tide_event_list.h"
#include "presentation/presentation_state.h"

namespace tw {

// dayIndex 1 is the day before the start date. Events before its midnight (a negative time
// difference can move the first one there) belong to no day. Beyond 12 events a day or 35 days
// the rest is dropped.
void groupEventsByDay(const TideEventList& events, DayTable& dayTable);

}  // namespace tw
