#pragma once
// The ncurses terminal: the visible page in light grey on black, keys waited for in the OS.
#include <memory>

#include "console/backend.h"

namespace tw {

// Takes over the terminal until the backend is destroyed (or a signal ends the program);
// nothing when the terminal cannot be set up.
std::unique_ptr<Backend> makeTerminalBackend();

}  // namespace tw
