// The terminal backend driven through a pseudo-terminal, as a user's terminal would drive it.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <filesystem>
#include <string>

#include "support/pty_terminal.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

using test::PtyOptions;

// A text-only terminal, so that there is no terminal query to wait for.
PtyOptions textTerminal(const std::filesystem::path& data, unsigned short cols,
                        unsigned short rows) {
    PtyOptions options;
    options.cols = cols;
    options.rows = rows;
    options.args = {"--data", data.string()};
    options.env = {{"TERM", "xterm-256color"}, {"TIDEWATCH_GRAPHICS", "text"}};
    return options;
}

class TerminalBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::copyTree(std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data", data.path());
    }
    test::TempDir data;
};

TEST_F(TerminalBackendTest, SignalsEndTheProgramWithTheTerminalRestored) {
    struct Case {
        const char* how;
        int sig;  // 0: Ctrl-C typed
        int status;
    } cases[] = {{"Ctrl-C", 0, 128 + SIGINT},
                 {"SIGTERM", SIGTERM, 128 + SIGTERM},
                 {"SIGHUP", SIGHUP, 128 + SIGHUP}};
    for (const Case& c : cases) {
        test::PtyTerminal run(textTerminal(data.path(), 80, 25));
        ASSERT_TRUE(run.started());
        const termios before = run.modes();
        ASSERT_TRUE(run.waitFor("Initializing...")) << c.how << run.output();
        EXPECT_FALSE(run.modes().c_lflag & ICANON) << c.how;  // the program has the terminal
        if (c.sig == 0)
            run.send("\x03");
        else
            run.signal(c.sig);
        EXPECT_EQ(run.wait(), c.status) << c.how;
        const termios after = run.modes();
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG))
            << c.how;
        // Light grey on black was set, and the screen was handed back at the end.
        EXPECT_NE(run.output().find("\x1b[37m"), std::string::npos) << c.how;
        EXPECT_NE(run.output().find("\x1b[40m"), std::string::npos) << c.how;
        EXPECT_NE(run.output().find("\x1b[?1049l"), std::string::npos) << c.how;
    }
}

TEST_F(TerminalBackendTest, SmallTerminalAsksToBeEnlargedThenCarriesOn) {
    test::PtyTerminal run(textTerminal(data.path(), 60, 20));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitFor("at least 80 x 25")) << run.output();
    EXPECT_EQ(run.output().find("Initializing..."), std::string::npos);
    run.resize(100, 30);
    run.signal(SIGWINCH);
    EXPECT_TRUE(run.waitFor("Initializing...")) << run.output();
    run.signal(SIGTERM);
    EXPECT_EQ(run.wait(), 128 + SIGTERM);
}

}  // namespace
}  // namespace tw
