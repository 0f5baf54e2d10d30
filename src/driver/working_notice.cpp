#include "driver/dialog.h"

namespace tw {

void showWorkingNotice(Console& console) {
    TextScreen& screen = console.screen();
    screen.resetTextWindow();
    screen.clearScreen();
    screen.locate(5, 27);
    screen.printLine("***** WORKING HARD *****");
    console.present();
}

}  // namespace tw
