#pragma once
// What the pages of the tide tables share: their margins, inks and footer.
#include "reports/tables_pages.h"

namespace tw {

inline constexpr double PAGE_MARGIN = 36.0;
inline constexpr Colour PAGE_INK{0.08, 0.08, 0.10};
inline constexpr Colour PAGE_SOFT_INK{0.33, 0.33, 0.38};
inline constexpr Colour PAGE_RULE{0.70, 0.70, 0.74};
inline constexpr Colour PAGE_BAND{0.93, 0.93, 0.95};

void drawText(Canvas& canvas, double x, double y, const std::string& text, const Font& font,
              const Colour& colour);
// The source and the disclaimer at the foot of the page, and its number.
void drawTablesFooter(Canvas& canvas, const TablesPage& page);

}  // namespace tw
