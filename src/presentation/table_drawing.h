#pragma once
// The table laid out on the text pages: header, day rows, month titles, footer.
#include "common/calendar.h"
#include "console/text_screen.h"
#include "presentation/prediction_table.h"

namespace tw {

inline constexpr int TABLE_FOOTER_ROW = 23;
inline constexpr int TABLE_PAGE_FULL_ROW = 21;
inline constexpr const char* TABLE_FOOTER =
    "Use <PgUp>/<PgDn> keys to scroll, <G> for graphic, <P> to print, <X> to exit.";

// Clears the active page and writes rows 1 to 4 for the month and year of cursor.
void drawTableHeader(TextScreen& screen, const TableContext& context, const CalendarDate& cursor);

// Footer on the full page, the next page becomes active (the visible one stays), its header.
void startNextPage(TextScreen& screen, const TableContext& context, PresentationState& state,
                   const CalendarDate& cursor);

// One whole drawing from page 0, from the day table; sets lastPage, raises maxHeight and sets
// missingDataShown. Page 0 is active and visible afterwards unless the caller changes it.
void drawPredictionTable(TextScreen& screen, const TableContext& context, PresentationState& state);

}  // namespace tw
