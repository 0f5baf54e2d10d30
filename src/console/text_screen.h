#pragma once
// The 80x25 text screen model: 8 pages of code-page-437 cells, cursor and scrolling window.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

// One grid of character cells with a cursor and a scrolling text window. The text pages
// are 25 rows; the graphics modes keep their text in a grid of their own rows (30 or 25).
class TextGrid {
  public:
    static constexpr int COLS = 80;
    static constexpr int MAX_ROWS = 30;

    explicit TextGrid(int rows = 25);

    int rows() const { return rows_; }
    int row() const { return row_; }  // 1-based
    int col() const { return col_; }  // 1-based; 81 means beyond the last column

    void locate(int row, int col);
    // Column c of this row, or of the next row when the cursor already stands beyond c.
    void atColumn(int col);
    // Prints cp437 bytes; past column 80 the text continues on the next row.
    void print(std::string_view text);
    void lineEnd();
    void printLine(std::string_view text) {
        print(text);
        lineEnd();
    }

    void setTextWindow(int top, int bottom);
    void resetTextWindow();
    int windowTop() const { return top_; }
    int windowBottom() const { return bottom_; }

    void clear();            // every row; cursor to the window's first row
    void clearTextWindow();  // the window's rows only

    uint8_t cell(int row, int col) const { return cells_[row - 1][col - 1]; }
    std::string rowText(int row) const;  // the 80 cells of a row as bytes

  private:
    void newLine();
    int rows_;
    int row_ = 1, col_ = 1;
    int top_ = 1, bottom_;
    std::array<std::array<uint8_t, COLS>, MAX_ROWS> cells_{};
};

class TextScreen {
  public:
    static constexpr int ROWS = 25;
    static constexpr int COLS = 80;
    static constexpr int PAGES = 8;

    TextScreen();

    void setActivePage(int page);
    void setVisiblePage(int page);
    int activePage() const { return active_; }
    int visiblePage() const { return visible_; }

    // The grid that text operations write to (the active page).
    TextGrid& active() { return pages_[active_]; }
    const TextGrid& page(int p) const { return pages_[p]; }
    const TextGrid& visible() const { return pages_[visible_]; }

    // Shorthands on the active page.
    void locate(int row, int col) { active().locate(row, col); }
    void atColumn(int col) { active().atColumn(col); }
    void print(std::string_view text) { active().print(text); }
    void lineEnd() { active().lineEnd(); }
    void printLine(std::string_view text) { active().printLine(text); }
    void setTextWindow(int top, int bottom) { active().setTextWindow(top, bottom); }
    void resetTextWindow() { active().resetTextWindow(); }
    void clearScreen() { active().clear(); }
    void clearTextWindow() { active().clearTextWindow(); }
    int row() const { return pages_[active_].row(); }
    int col() const { return pages_[active_].col(); }

    // Text mode afresh: every page cleared, page 0 active and visible, whole-screen window.
    void reset();

  private:
    std::array<TextGrid, PAGES> pages_;
    int active_ = 0, visible_ = 0;
};

}  // namespace tw
