#include <string>

#include "driver/dialog.h"

namespace tw {

void chooseSubregion(Console& console, const ProgramTables& tables, PredictionRequest& request) {
    TextScreen& screen = console.screen();
    screen.clearScreen();
    screen.locate(3, 8);
    screen.printLine("These are the various subregions:");
    for (int k = 0; k <= 9; ++k) {
        screen.locate(5 + k, 12);
        screen.print(subregionName(tables, subregionIndex(request.regionText, std::to_string(k))));
    }
    screen.locate(16, 1);
    request.subregionText = console.inputLine("     Your Choice? ", {ItemKind::TEXT})[0].text;
}

}  // namespace tw
