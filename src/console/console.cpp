#include "console/console.h"

namespace tw {

namespace {

// The longest line answer that can be typed.
constexpr size_t MAX_TYPED = 255;
constexpr char BACKSPACE = '\b';
constexpr char DELETE = 127;
constexpr char ESCAPE = 27;

}  // namespace

Console::Console(Backend& backend, std::string printerDestination)
    : backend_(backend), printer_(std::move(printerDestination)) {}

void Console::setTextMode() {
    graphics_.setMode(ScreenMode::TEXT);
    screen_.setActivePage(0);
    screen_.setVisiblePage(0);
}

bool Console::setGraphicsMode(ScreenMode mode) {
    if (mode == ScreenMode::TEXT) {
        setTextMode();
        return true;
    }
    if (mode == ScreenMode::GRAPHICS_640x480 && !backend_.supportsLargeGraphics()) return false;
    graphics_.setMode(mode);
    return true;
}

Key Console::waitKey() {
    present();
    return backend_.waitKey();
}

Key Console::pollKey() {
    present();
    return backend_.pollKey();
}

void Console::present() {
    backend_.present(*this);
}

void Console::eraseLastTyped() {
    TextGrid& grid = screen_.active();
    int row = grid.row(), col = grid.col();
    if (col > 1) {
        --col;
    } else if (row > 1) {
        --row;
        col = TextGrid::COLS;
    }
    grid.locate(row, col);
    grid.print(" ");
    grid.locate(row, col);
}

std::string Console::readTypedLine() {
    std::string typed;
    cursorShown_ = true;
    struct Hide {
        bool& flag;
        ~Hide() { flag = false; }
    } hide{cursorShown_};
    while (true) {
        Key key = waitKey();
        if (isExtendedKey(key) || key.size() != 1) continue;
        char c = key[0];
        if (c == KEY_ENTER) {
            screen_.lineEnd();
            return typed;
        }
        if (c == BACKSPACE || c == DELETE) {
            if (!typed.empty()) {
                typed.pop_back();
                eraseLastTyped();
            }
        } else if (c == ESCAPE) {
            while (!typed.empty()) {
                typed.pop_back();
                eraseLastTyped();
            }
        } else if (static_cast<unsigned char>(c) >= 32 && typed.size() < MAX_TYPED) {
            typed += c;
            screen_.print(std::string_view(&c, 1));
        }
    }
}

std::vector<LineValue> Console::inputLine(std::string_view prompt,
                                          std::initializer_list<ItemKind> kinds) {
    while (true) {
        screen_.print(prompt);
        if (auto values = splitLineAnswer(readTypedLine(), kinds)) return *values;
        screen_.printLine("Redo from start");
    }
}

std::string Console::inputRawLine(std::string_view prompt) {
    screen_.print(prompt);
    return readTypedLine();
}

}  // namespace tw
