#pragma once
// How one event is written on the table, the printout and in the predict command's table.
#include <string>

#include "presentation/presentation_state.h"

namespace tw {

inline constexpr const char* MISSING_TIME_TEXT = "--:--";
inline constexpr const char* MISSING_HEIGHT_TEXT = "---.-";

bool isTimeMissing(const DaySlot& slot);
bool isHeightMissing(const DaySlot& slot);
std::string eventTimeText(const DaySlot& slot);    // "##:##" or "--:--"
std::string eventHeightText(const DaySlot& slot);  // "+##.#" or "---.-"
std::string dayOfMonthText(int day);               // "##"

// The largest height and whether anything is missing among the requested days (dayIndex 2 to
// numberOfDays + 1), as the table shows them.
struct ShownDays {
    float maxHeight = 0.0f;
    bool missingData = false;
};
ShownDays summarizeShownDays(const DayTable& dayTable, int numberOfDays);

// numberOfDays as the presentation walks it: 0 to 31.
int shownDayCount(int numberOfDays);

}  // namespace tw
