#pragma once
// The day before the start date, from whose 0h every engine time counts, and its day count.
#include <cstdint>

#include "common/calendar.h"
#include "common/prediction_request.h"
#include "common/program_tables.h"

namespace tw {

CalendarDate argumentDate(const ProgramTables& tables, const PredictionRequest& request);

// Whole days from the epoch date 31 December 1988 to the date; negative before it.
int32_t dayCount(CalendarDate date);

}  // namespace tw
