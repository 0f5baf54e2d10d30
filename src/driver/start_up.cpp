#include "driver/dialog.h"
#include "driver/history_file.h"
#include "driver/missing_file_screen.h"
#include "driver/title_screen.h"

namespace tw {

void startUp(Console& console, const DataDirectory& data, ProgramState& state) {
    console.setTextMode();
    fillSubregionNameTable(state.tables);
    TextScreen& screen = console.screen();
    screen.resetTextWindow();
    screen.clearScreen();
    showTitleScreen(screen);
    console.present();
    buildProgramTables(state.tables);
    if (!readHistoryFile(data, state.request))
        showMissingFileScreen(console, MissingFileKind::HISTORY_FILE, state.request);
    screen.locate(25, 24);
    console.inputRawLine("Press <ENTER> to continue. ");
}

}  // namespace tw
