#include "console/line_input.h"
#include "console/picture.h"
#include "driver/dialog.h"
#include "driver/yes_no_key.h"

namespace tw {

bool chooseRegion(Console& console, const ProgramTables& tables, PredictionRequest& request) {
    TextScreen& screen = console.screen();
    screen.clearScreen();
    screen.locate(2, 10);
    screen.print("You have five major regions to choose from:");
    for (size_t i = 0; i < REGION_LINES.size(); ++i) {
        screen.locate(4 + static_cast<int>(i), 8);
        screen.print(REGION_LINES[i]);
    }
    screen.locate(10, 10);
    screen.printLine("The last prediction was in Region (" +
                     plainNumber(leadingNumber(request.regionText)) + ").");
    screen.locate(11, 10);
    screen.printLine("Is this the one to use? (y/n)");
    if (!waitForYesNo(console)) {
        screen.lineEnd();
        screen.locate(13, 1);
        request.regionText =
            console.inputLine("               Your Choice? ", {ItemKind::TEXT})[0].text;
        return true;
    }
    screen.lineEnd();
    screen.locate(13, 10);
    screen.printLine(
        "Specifically, " +
        subregionName(tables, subregionIndex(request.regionText, request.subregionText)));
    screen.locate(14, 10);
    screen.printLine("Is this still valid? (y/n)");
    return !waitForYesNo(console);
}

}  // namespace tw
