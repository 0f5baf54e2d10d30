#include "driver/dialog.h"
#include "driver/yes_no_key.h"

namespace tw {

bool askRepeatRun(Console& console) {
    console.setTextMode();
    TextScreen& screen = console.screen();
    screen.resetTextWindow();
    screen.clearScreen();
    screen.locate(4, 15);
    screen.printLine("Do you want to do a repeat run? (y/n) ");
    return waitForYesNo(console);
}

}  // namespace tw
