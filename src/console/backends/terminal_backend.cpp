#include "console/backends/terminal_backend.h"

namespace tw {

std::unique_ptr<Backend> makeTerminalBackend() {
    return nullptr;
}

}  // namespace tw
