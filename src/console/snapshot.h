#pragma once
// A PNG of what is visible: the framebuffer in a graphics mode, else the text page.
#include <string>

#include "console/console.h"

namespace tw {

bool writeSnapshot(const Console& console, const std::string& path);

}  // namespace tw
