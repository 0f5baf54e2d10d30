#include "engine/day_count.h"

namespace tw {

CalendarDate argumentDate(const ProgramTables& tables, const PredictionRequest& request) {
    return previousDay(tables,
                       CalendarDate{request.startMonth, request.startDay, request.startYear});
}

int32_t dayCount(CalendarDate date) {
    return dayNumber(date.year, date.month, date.day) - EPOCH_DAY_NUMBER;
}

}  // namespace tw
