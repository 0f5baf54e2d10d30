#include "driver/run_program.h"

#include "driver/title_screen.h"

namespace tw {

// Placeholder until the dialog lands: the title screen and one key.
int runProgram(Console& console, const DataDirectory&, ProgramState& state) {
    console.setTextMode();
    console.screen().resetTextWindow();
    console.screen().clearScreen();
    fillSubregionNameTable(state.tables);
    showTitleScreen(console.screen());
    buildProgramTables(state.tables);
    console.waitKey();
    return 0;
}

}  // namespace tw
