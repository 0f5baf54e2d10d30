#include "console/text_screen.h"

#include <algorithm>

namespace tw {

TextGrid::TextGrid(int rows) : rows_(std::clamp(rows, 1, MAX_ROWS)), bottom_(rows_) {
    for (auto& r : cells_) r.fill(' ');
}

void TextGrid::locate(int row, int col) {
    row_ = std::clamp(row, 1, rows_);
    col_ = std::clamp(col, 1, COLS);
}

void TextGrid::atColumn(int col) {
    col = std::clamp(col, 1, COLS);
    if (col_ > col) newLine();
    col_ = col;
}

void TextGrid::print(std::string_view text) {
    for (char c : text) {
        if (col_ > COLS) newLine();
        cells_[row_ - 1][col_ - 1] = static_cast<uint8_t>(c);
        ++col_;
    }
}

void TextGrid::lineEnd() {
    newLine();
}

void TextGrid::newLine() {
    col_ = 1;
    if (row_ >= top_ && row_ <= bottom_) {
        if (row_ < bottom_) {
            ++row_;
            return;
        }
        for (int r = top_; r < bottom_; ++r) cells_[r - 1] = cells_[r];
        cells_[bottom_ - 1].fill(' ');
        return;
    }
    // Outside the window (a prompt below the scrolling band): the window never scrolls.
    if (row_ < rows_) ++row_;
}

void TextGrid::setTextWindow(int top, int bottom) {
    top = std::clamp(top, 1, rows_);
    bottom = std::clamp(bottom, top, rows_);
    top_ = top;
    bottom_ = bottom;
    locate(top_, 1);
}

void TextGrid::resetTextWindow() {
    setTextWindow(1, rows_);
}

void TextGrid::clear() {
    for (int r = 0; r < rows_; ++r) cells_[r].fill(' ');
    locate(top_, 1);
}

void TextGrid::clearTextWindow() {
    for (int r = top_; r <= bottom_; ++r) cells_[r - 1].fill(' ');
    locate(top_, 1);
}

std::string TextGrid::rowText(int row) const {
    const auto& r = cells_[std::clamp(row, 1, rows_) - 1];
    return std::string(r.begin(), r.end());
}

TextScreen::TextScreen() {
    reset();
}

void TextScreen::setActivePage(int page) {
    active_ = std::clamp(page, 0, PAGES - 1);
}

void TextScreen::setVisiblePage(int page) {
    visible_ = std::clamp(page, 0, PAGES - 1);
}

void TextScreen::reset() {
    for (TextGrid& p : pages_) p = TextGrid(ROWS);
    active_ = visible_ = 0;
}

}  // namespace tw
