#pragma once
// Gregorian calendar rules shared by the engine and the presentation.
#include <cstdint>

namespace tw {

struct ProgramTables;

struct CalendarDate {
    int16_t month = 0;
    int16_t day = 0;
    int16_t year = 0;
};

constexpr int32_t EPOCH_DAY_NUMBER = 2447526;

bool isLeapYear(int16_t year);
// Month 1..12; February from the leap rule, never from a change of the table.
int16_t monthLength(const ProgramTables& tables, int month, int16_t year);
CalendarDate previousDay(const ProgramTables& tables, CalendarDate date);
int32_t dayNumber(int16_t year, int16_t month, int16_t day);

}  // namespace tw
