#pragma once
// The forms a report can take: text for people, csv and json for programs, the printout's
// listing, iCalendar for calendars.
#include <cstdint>

namespace tw {

enum class OutputFormat : uint8_t { TEXT, CSV, JSON, TABLE, ICS };

}  // namespace tw
