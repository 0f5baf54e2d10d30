#include "console/snapshot.h"

namespace tw {

bool writeSnapshot(const Console& console, const std::string& path) {
    if (console.mode() != ScreenMode::TEXT) return writePng(path, console.graphics());
    const TextGrid& page = console.screen().visible();
    return writePng(path, TextGrid::COLS * 8, page.rows() * 16, renderTextPage(page));
}

}  // namespace tw
