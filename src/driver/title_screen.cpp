#include "driver/title_screen.h"

#include <array>
#include <string_view>

namespace tw {

namespace {

constexpr std::array<std::string_view, 7> NOTICE = {
    "    ***********************************************************************",
    "    *      Tide predictions from this program are NOT for navigation.     *",
    "    *          Use the official tide tables where safety matters.         *",
    "    *                                                                     *",
    "    *        The station data come from public tide databases; see        *",
    "    *     ATTRIBUTION.md in the data directory for sources and terms.     *",
    "    ***********************************************************************",
};

}  // namespace

void showTitleScreen(TextScreen& screen) {
    screen.locate(3, 24);
    screen.print("tidewatch - Tides of the World");
    screen.locate(5, 29);
    screen.print("Version " TIDEWATCH_VERSION);
    screen.locate(7, 34);
    screen.print("Written by");
    screen.locate(9, 30);
    screen.print("the tidewatch authors");
    for (size_t i = 0; i < NOTICE.size(); ++i) {
        screen.locate(16 + static_cast<int>(i), 1);
        screen.print(NOTICE[i]);
    }
    screen.locate(24, 29);
    screen.printLine("Initializing...");
}

}  // namespace tw
