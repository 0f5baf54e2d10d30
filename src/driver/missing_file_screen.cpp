#include "driver/missing_file_screen.h"

#include <string>
#include <vector>

#include "common/ascii_case.h"
#include "console/backend.h"
#include "console/line_input.h"
#include "console/picture.h"

namespace tw {

namespace {

// Code page 437 frame characters.
constexpr char UPPER_LEFT = '\xC9';
constexpr char UPPER_RIGHT = '\xBB';
constexpr char LOWER_LEFT = '\xC8';
constexpr char LOWER_RIGHT = '\xBC';
constexpr char HORIZONTAL = '\xCD';
constexpr char VERTICAL = '\xBA';
constexpr int FRAME_WIDTH = 45;

// The two closing lines of the history and notes screens.
const std::vector<std::string> FILE_IN_DIRECTORY_LINES = {
    "     Please verify that the file is in", "     the same directory (or on the same",
    "       diskette) as the main program.",  "      Pressing <ENTER> will return you",
    "               to the system.",
};

std::vector<std::string> textLines(MissingFileKind kind, const PredictionRequest& request,
                                   std::string_view stem) {
    switch (kind) {
        case MissingFileKind::STATION_FILE: {
            const std::string code = plainNumber(leadingNumber(request.subregionCode));
            return {
                "     Can't find the subdirectory SUBSTA",
                " or the file SUBREG." + code + ". Please verify that",
                " the subdirectory is in the same directory",
                "(or on the same diskette) as the main program",
                "  and that the file SUBREG." + code + " is in that ",
                "              subdirectory.",
                "     Pressing <ENTER> will return you",
                "             to the system.",
            };
        }
        case MissingFileKind::REFERENCE_FILE: {
            const std::string file = upperAscii(stem) + ".XHC";
            return {
                "    Can't find the subdirectory REFSTA",
                " or the file " + file + ". Please verify that",
                "  the subdirectory is in the same directory",
                "(or on the same diskette) as the main program",
                "  and that the file " + file + " is in that ",
                "              subdirectory.",
                "     Pressing <ENTER> will return you",
                "             to the system.",
            };
        }
        case MissingFileKind::HISTORY_FILE: {
            std::vector<std::string> lines{"      Can't find the file HISTORY.DAT."};
            lines.insert(lines.end(), FILE_IN_DIRECTORY_LINES.begin(),
                         FILE_IN_DIRECTORY_LINES.end());
            return lines;
        }
        case MissingFileKind::NOTES_FILE: {
            std::vector<std::string> lines{"       Can't find the file NOTES." +
                                           plainNumber(leadingNumber(request.regionText)) + "."};
            lines.insert(lines.end(), FILE_IN_DIRECTORY_LINES.begin(),
                         FILE_IN_DIRECTORY_LINES.end());
            return lines;
        }
    }
    return {};
}

}  // namespace

void showMissingFileScreen(Console& console, MissingFileKind kind, const PredictionRequest& request,
                           std::string_view referenceStem) {
    TextScreen& screen = console.screen();
    screen.resetTextWindow();
    screen.clearScreen();
    const std::string rule(FRAME_WIDTH, HORIZONTAL);
    screen.locate(8, 17);
    screen.printLine(UPPER_LEFT + rule + UPPER_RIGHT);
    for (const std::string& line : textLines(kind, request, referenceStem)) {
        screen.atColumn(17);
        screen.print(std::string(1, VERTICAL));
        screen.print(line);
        // A line reaching past the frame pushes its border, and every later row, down one.
        screen.atColumn(63);
        screen.printLine(std::string(1, VERTICAL));
    }
    screen.atColumn(17);
    screen.printLine(LOWER_LEFT + rule + LOWER_RIGHT);
    for (;;) {
        const Key key = console.waitKey();
        if (isPlainKey(key, KEY_ENTER)) break;
    }
    throw ProgramExit{MISSING_FILE_STATUS};
}

}  // namespace tw
