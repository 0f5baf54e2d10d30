#include "console/renderers/text_rows_renderer.h"

#include "common/cp437.h"
#include "common/utf8_text.h"

namespace tw {

namespace {

// Bit of the braille pattern for the dot in column dx (0, 1) and row dy (0..3).
constexpr int DOT_BITS[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

bool holdsText(uint8_t cell) {
    return cell != 0 && cell != ' ';
}

}  // namespace

std::string brailleCell(const Graphics& graphics, int row, int col) {
    int h = graphics.cellHeight();
    int top = (row - 1) * h;
    int left = (col - 1) * 8;
    int dotHeight = h / 4;  // each dot covers 4 pixels across and h/4 down
    int pattern = 0;
    for (int dy = 0; dy < 4; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            bool lit = false;
            for (int y = 0; y < dotHeight && !lit; ++y) {
                for (int x = 0; x < 4 && !lit; ++x) {
                    lit = graphics.pixel(left + dx * 4 + x, top + dy * dotHeight + y) != 0;
                }
            }
            if (lit) pattern |= DOT_BITS[dy][dx];
        }
    }
    if (pattern == 0) return " ";
    std::string out;
    appendUtf8(out, static_cast<char32_t>(0x2800 + pattern));
    return out;
}

std::vector<std::string> TextRowsRenderer::rows(const Graphics& graphics) const {
    const TextGrid& text = graphics.text();
    std::vector<std::string> lines;
    for (int r = 1; r <= text.rows(); ++r) {
        std::string line;
        for (int c = 1; c <= TextGrid::COLS; ++c) {
            uint8_t cell = text.cell(r, c);
            if (holdsText(cell)) {
                appendUtf8(line, cp437ToUnicode(cell));
            } else if (braille_) {
                line += brailleCell(graphics, r, c);
            } else {
                line += ' ';
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string TextRowsRenderer::render(const Graphics& graphics) const {
    std::string out;
    for (const std::string& row : rows(graphics)) out += row + "\n";
    return out;
}

}  // namespace tw
