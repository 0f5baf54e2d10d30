#include "console/backends/terminal_type.h"

#include <unistd.h>

#include <cstdlib>

#include "common/safe_text.h"

// Last: the terminfo headers define macros with common names (lines, columns).
#include <curses.h>
#include <term.h>

namespace tw {

std::string terminalTypeProblem() {
    const char* type = std::getenv("TERM");
    if (!type || !*type) return "TERM is not set, so the terminal's type is unknown";
    const std::string name = type;
    int error = 0;
    // Reads the description only: nothing is sent to the terminal.
    if (setupterm(name.c_str(), STDOUT_FILENO, &error) != OK)
        return "unknown terminal type '" + safeText(name) + "' (TERM)";
    const char* address = tigetstr("cup");
    const bool positions = address != nullptr && address != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    if (!positions)
        return "the terminal type '" + safeText(name) + "' (TERM) cannot position the cursor";
    return "";
}

}  // namespace tw
