#pragma once
#include "console/text_screen.h"

namespace tw {

// Title, version, credit and the seven-line notice, then "Initializing...".
void showTitleScreen(TextScreen& screen);

}  // namespace tw
