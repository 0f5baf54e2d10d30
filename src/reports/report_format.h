#pragma once
// The forms a report can take: text for people, csv and json for programs, the printout's
// listing, iCalendar for calendars, printed tide tables.
#include <cstdint>

namespace tw {

enum class OutputFormat : uint8_t { TEXT, CSV, JSON, TABLE, ICS, PDF };

enum class PaperSize : uint8_t { A4, LETTER };

}  // namespace tw
