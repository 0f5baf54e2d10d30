#include <gtest/gtest.h>

#include "console/backends/headless_backend.h"
#include "driver/dialog.h"

namespace tw {
namespace {

TEST(WorkingNotice, StandsAloneOnAClearedScreenWithTheWholeWindow) {
    HeadlessBackend backend({});
    Console console(backend, "/dev/null");
    TextScreen& screen = console.screen();
    screen.locate(20, 5);
    screen.print("left over");
    screen.setTextWindow(5, 23);
    showWorkingNotice(console);
    EXPECT_EQ(screen.active().windowTop(), 1);
    EXPECT_EQ(screen.active().windowBottom(), TextScreen::ROWS);
    for (int r = 1; r <= TextScreen::ROWS; ++r) {
        const std::string expected =
            r == 5 ? std::string(26, ' ') + "***** WORKING HARD *****" + std::string(30, ' ')
                   : std::string(80, ' ');
        EXPECT_EQ(screen.visible().rowText(r), expected) << "row " << r;
    }
    EXPECT_EQ(screen.row(), 6);
    EXPECT_EQ(screen.col(), 1);
}

}  // namespace
}  // namespace tw
