#include "presentation/table_format.h"

#include <algorithm>

#include "common/prediction_request.h"
#include "common/tide_event_list.h"
#include "console/picture.h"

namespace tw {

bool isTimeMissing(const DaySlot& slot) {
    return slot.minute == MISSING_TIME_MINUTE;
}

bool isHeightMissing(const DaySlot& slot) {
    return slot.height == MISSING_HEIGHT;
}

std::string eventTimeText(const DaySlot& slot) {
    if (isTimeMissing(slot)) return MISSING_TIME_TEXT;
    return formatPicture("##:##", {double(slot.hour), double(slot.minute)});
}

std::string eventHeightText(const DaySlot& slot) {
    if (isHeightMissing(slot)) return MISSING_HEIGHT_TEXT;
    return formatPicture("+##.#", {double(slot.height)});
}

std::string dayOfMonthText(int day) {
    return formatPicture("##", {double(day)});
}

int shownDayCount(int numberOfDays) {
    return std::clamp(numberOfDays, 0, MAX_PERIOD_DAYS);
}

ShownDays summarizeShownDays(const DayTable& dayTable, int numberOfDays) {
    ShownDays shown;
    int last = std::min(shownDayCount(numberOfDays) + 1, MAX_DAY_INDEX);
    for (int d = 2; d <= last; ++d) {
        const DayEntry& day = dayTable.days[d];
        for (int k = 1; k <= day.count; ++k) {
            const DaySlot& slot = day.slots[k];
            if (isTimeMissing(slot) || isHeightMissing(slot)) shown.missingData = true;
            if (!isHeightMissing(slot)) shown.maxHeight = std::max(shown.maxHeight, slot.height);
        }
    }
    return shown;
}

}  // namespace tw
