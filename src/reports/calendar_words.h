#pragma once
// Days and months in English words for the charts and tables, whatever the locale.
#include <date/date.h>

#include <string>

namespace tw {

// "Thu", or "Thursday" in full.
const char* weekdayName(date::weekday day, bool full = false);
// "Jul", or "July" in full.
const char* monthName(date::month month, bool full = false);
// "Thu 15 Jul 2027"
std::string dayWithYearText(date::local_days day);
// "July 2027"
std::string monthTitleText(date::year_month month);

}  // namespace tw
