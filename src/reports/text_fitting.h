#pragma once
// Text set within a width on a page: a line made to fit, a paragraph broken into lines.
#include <string>
#include <vector>

#include "modules/drawing_module.h"

namespace tw {

// A line of text within a width: in smaller type if need be, then cut with an ellipsis.
struct FittedText {
    std::string text;
    Font font;
};
FittedText fittedText(Canvas& canvas, std::string text, Font font, double width);

// The text broken at spaces into lines no wider than width (a word wider than the width
// on a line of its own).
std::vector<std::string> wrappedText(Canvas& canvas, const std::string& text, const Font& font,
                                     double width);

}  // namespace tw
