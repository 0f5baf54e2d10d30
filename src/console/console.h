#pragma once
// The console the screens talk to: text pages, graphics, keys, line answers and the printer.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/graphics.h"
#include "console/key.h"
#include "console/line_input.h"
#include "console/printer.h"
#include "console/text_screen.h"

namespace tw {

class Console {
  public:
    Console(Backend& backend, std::string printerDestination);

    TextScreen& screen() { return screen_; }
    const TextScreen& screen() const { return screen_; }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Printer& printer() { return printer_; }

    // Text mode 80x25 with page 0 active and visible (the pages keep their content).
    void setTextMode();
    // False when the backend cannot show the mode (640x480 without sixel, say).
    bool setGraphicsMode(ScreenMode mode);
    ScreenMode mode() const { return graphics_.mode(); }

    // A key question: shows the screen, then waits for one key (no spinning).
    Key waitKey();
    // Never waits.
    Key pollKey();
    void present();

    // Prompt, echoed typing with backspace, ENTER; split into the items; "Redo from start".
    std::vector<LineValue> inputLine(std::string_view prompt,
                                     std::initializer_list<ItemKind> kinds);
    // The raw typed line (no splitting).
    std::string inputRawLine(std::string_view prompt);

    // True while a line answer is typed: the terminal shows its cursor then.
    bool cursorShown() const { return cursorShown_; }

  private:
    std::string readTypedLine();
    void eraseLastTyped();
    Backend& backend_;
    TextScreen screen_;
    Graphics graphics_;
    Printer printer_;
    bool cursorShown_ = false;
};

}  // namespace tw
