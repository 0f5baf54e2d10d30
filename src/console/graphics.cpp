#include "console/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "console/font_data.h"

namespace tw {

const Palette& vgaPalette() {
    static const Palette palette = {
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xaa}, {0x00, 0xaa, 0x00}, {0x00, 0xaa, 0xaa},
        {0xaa, 0x00, 0x00}, {0xaa, 0x00, 0xaa}, {0xaa, 0x55, 0x00}, {0xaa, 0xaa, 0xaa},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xff}, {0x55, 0xff, 0x55}, {0x55, 0xff, 0xff},
        {0xff, 0x55, 0x55}, {0xff, 0x55, 0xff}, {0xff, 0xff, 0x55}, {0xff, 0xff, 0xff},
    };
    return palette;
}

const Palette& monoPalette() {
    static const Palette palette = {{0x00, 0x00, 0x00}, {0xff, 0xff, 0xff}};
    return palette;
}

void Graphics::setMode(ScreenMode mode) {
    mode_ = mode;
    color_ = mode == ScreenMode::GRAPHICS_640x200 ? 1 : 15;
    text_ = TextGrid(mode == ScreenMode::GRAPHICS_640x480 ? 30 : 25);
    vx1_ = 0;
    vy1_ = 0;
    vx2_ = width() - 1;
    vy2_ = height() - 1;
    wx1_ = 0;
    wyTop_ = 0;
    wx2_ = static_cast<float>(vx2_);
    wyBottom_ = static_cast<float>(vy2_);
    std::fill(pixels_.begin(), pixels_.end(), 0);
}

void Graphics::setColor(uint8_t color) {
    // The small mode has two colours: any colour but 0 sets a pixel.
    if (mode_ == ScreenMode::GRAPHICS_640x200) {
        color_ = color == 0 ? 0 : 1;
    } else {
        color_ = color & 0x0f;
    }
}

void Graphics::clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    text_.resetTextWindow();
    text_.clear();
}

void Graphics::setViewport(int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    vx1_ = std::clamp(x1, 0, width() - 1);
    vx2_ = std::clamp(x2, 0, width() - 1);
    vy1_ = std::clamp(y1, 0, height() - 1);
    vy2_ = std::clamp(y2, 0, height() - 1);
}

void Graphics::setWorldWindow(float x1, float yTop, float x2, float yBottom) {
    wx1_ = x1;
    wyTop_ = yTop;
    wx2_ = x2;
    wyBottom_ = yBottom;
}

void Graphics::pointWorld(float x, float y) {
    if (wx2_ == wx1_ || wyTop_ == wyBottom_) return;
    double fx = (double(x) - wx1_) / (double(wx2_) - wx1_);
    double fy = (double(wyTop_) - y) / (double(wyTop_) - wyBottom_);
    double px = vx1_ + fx * (vx2_ - vx1_);
    double py = vy1_ + fy * (vy2_ - vy1_);
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    // Far outside the window: clipped before the conversion can overflow.
    if (std::fabs(px) > 1e6 || std::fabs(py) > 1e6) return;
    int ix = static_cast<int>(std::nearbyint(px));
    int iy = static_cast<int>(std::nearbyint(py));
    if (ix < vx1_ || ix > vx2_ || iy < vy1_ || iy > vy2_) return;
    setPixel(ix, iy);
}

void Graphics::setViewportPixel(int x, int y) {
    int sx = vx1_ + x;
    int sy = vy1_ + y;
    if (sx < vx1_ || sx > vx2_ || sy < vy1_ || sy > vy2_) return;
    setPixel(sx, sy);
}

void Graphics::line(int x1, int y1, int x2, int y2) {
    // Bresenham; every pixel is clipped on its own, which is plenty for a 640-pixel screen.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        setViewportPixel(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void Graphics::rectangle(int x1, int y1, int x2, int y2) {
    line(x1, y1, x2, y1);
    line(x2, y1, x2, y2);
    line(x2, y2, x1, y2);
    line(x1, y2, x1, y1);
}

void Graphics::print(std::string_view s) {
    for (char c : s) {
        text_.print(std::string_view(&c, 1));
        // The character stands just left of the cursor, also after a wrap to the next row.
        drawGlyph(text_.row(), text_.col() - 1, static_cast<uint8_t>(c));
    }
}

void Graphics::drawGlyph(int row, int col, uint8_t ch) {
    if (mode_ == ScreenMode::TEXT || row < 1 || col < 1 || col > TextGrid::COLS) return;
    int h = cellHeight();
    int top = (row - 1) * h;
    int left = (col - 1) * 8;
    if (top + h > height()) return;
    for (int y = 0; y < h; ++y) {
        uint8_t bits = h == 16 ? FONT_8X16[ch][y] : FONT_8X8[ch][y];
        for (int x = 0; x < 8; ++x) {
            bool on = (bits & (0x80 >> x)) != 0;
            pixels_[static_cast<size_t>(top + y) * 640 + left + x] = on ? color_ : 0;
        }
    }
}

void Graphics::setPixel(int x, int y) {
    if (x < 0 || x >= width() || y < 0 || y >= height()) return;
    pixels_[static_cast<size_t>(y) * 640 + x] = color_;
}

uint8_t Graphics::pixel(int x, int y) const {
    if (x < 0 || x >= width() || y < 0 || y >= height()) return 0;
    return pixels_[static_cast<size_t>(y) * 640 + x];
}

std::vector<uint8_t> renderTextPage(const TextGrid& page) {
    constexpr uint8_t LIGHT_GREY = 7;
    int rows = page.rows();
    std::vector<uint8_t> out(static_cast<size_t>(640) * rows * 16, 0);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= TextGrid::COLS; ++c) {
            const auto& glyph = FONT_8X16[page.cell(r, c)];
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 8; ++x) {
                    if (glyph[y] & (0x80 >> x)) {
                        out[static_cast<size_t>((r - 1) * 16 + y) * 640 + (c - 1) * 8 + x] =
                            LIGHT_GREY;
                    }
                }
            }
        }
    }
    return out;
}

}  // namespace tw
