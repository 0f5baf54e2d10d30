#include "console/screen_dump.h"

#include "common/utf8_text.h"
#include "console/renderers/text_rows_renderer.h"

namespace tw {

namespace {

void trimTrailingBlanks(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

std::vector<std::string> visibleScreenLines(const Console& console) {
    std::vector<std::string> lines;
    if (console.mode() == ScreenMode::TEXT) {
        const TextGrid& page = console.screen().visible();
        for (int r = 1; r <= page.rows(); ++r) lines.push_back(cp437ToUtf8(page.rowText(r)));
    } else {
        lines = TextRowsRenderer::forMode(console.mode()).rows(console.graphics());
    }
    for (std::string& line : lines) trimTrailingBlanks(line);
    return lines;
}

std::string visibleScreenText(const Console& console) {
    std::string text;
    for (const std::string& line : visibleScreenLines(console)) text += line + "\n";
    return text;
}

}  // namespace tw
