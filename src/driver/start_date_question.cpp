#include <cmath>
#include <string>

#include "catalogue/screen_rows.h"
#include "common/calendar.h"
#include "console/line_input.h"
#include "driver/dialog.h"

namespace tw {

namespace {

constexpr int PROMPT_ROW = 3;
constexpr int PROMPT_COL = 10;
constexpr int WARNING_COL = 21;

// The warning goes on the row below the answer, over whatever an earlier one left there; the
// rows between the prompt and the warning ("Redo from start" and its answers) are blanked, so
// that only the prompt row and the warning remain of the refused attempt.
void warn(TextScreen& screen, const char* text) {
    const int row = screen.row();
    for (int r = PROMPT_ROW + 1; r < row; ++r) blankRowFrom(screen, r, 1);
    blankRowFrom(screen, row, WARNING_COL);
    screen.printLine(text);
}

}  // namespace

bool isValidStartDate(const ProgramTables& tables, int month, int day, double year) {
    if (!(year >= FIRST_START_YEAR && year <= LAST_START_YEAR)) return false;
    if (month < 1 || month > 12 || day < 1) return false;
    return day <= monthLength(tables, month, static_cast<int16_t>(std::nearbyint(year)));
}

void askStartDate(Console& console, const ProgramTables& tables, PredictionRequest& request) {
    TextScreen& screen = console.screen();
    screen.clearScreen();
    for (;;) {
        blankRowFrom(screen, PROMPT_ROW, PROMPT_COL);
        const auto answer =
            console.inputLine("Enter the start date for the prediction (mm,dd,yyyy): ",
                              {ItemKind::INTEGER, ItemKind::INTEGER, ItemKind::TEXT});
        const std::string& yearText = answer[2].text;
        if (yearText.size() < 4) {
            warn(screen, "PLEASE ENTER THE FOUR-DIGIT YEAR!");
            continue;
        }
        const int month = static_cast<int>(answer[0].number);
        const int day = static_cast<int>(answer[1].number);
        const double year = std::nearbyint(leadingNumber(yearText));
        if (!isValidStartDate(tables, month, day, year)) {
            warn(screen, "PLEASE ENTER A VALID DATE!");
            continue;
        }
        request.startMonth = static_cast<int16_t>(month);
        request.startDay = static_cast<int16_t>(day);
        request.startYear = static_cast<int16_t>(year);
        return;
    }
}

}  // namespace tw
