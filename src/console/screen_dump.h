#pragma once
// What the user would see, as UTF-8 text: the end of every headless run prints it.
#include <string>
#include <vector>

#include "console/console.h"

namespace tw {

// The visible text page (25 rows), or the text grid of a graphics screen; trailing blanks of
// each row trimmed.
std::vector<std::string> visibleScreenLines(const Console& console);
// The same lines, each ended by a line feed.
std::string visibleScreenText(const Console& console);

}  // namespace tw
