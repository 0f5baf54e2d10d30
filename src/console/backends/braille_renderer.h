#pragma once
// The graphics screen as lines of text: the text grid's characters where text stands, and in
// the small mode the pixels of every other cell as one braille character of 2x4 dots.
#include <string>
#include <vector>

#include "console/graphics.h"

namespace tw {

// One UTF-8 line per text row of the mode (trailing blanks kept). braille false gives the text
// grid alone, as the large mode is shown when it cannot be drawn.
std::vector<std::string> graphicsTextRows(const Graphics& graphics, bool braille);

// The braille character (UTF-8) for one text cell's pixels; a blank when none is set.
std::string brailleCell(const Graphics& graphics, int row, int col);

}  // namespace tw
