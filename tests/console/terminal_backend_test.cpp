// The terminal backend driven through a pseudo-terminal, as a user's terminal would drive it.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <filesystem>
#include <optional>
#include <random>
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

// The end of what the program wrote: where a crash report would be.
std::string tail(const std::string& output) {
    return output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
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
        const char* typed;  // the key typed, or nullptr: sig sent
        int sig;
    } cases[] = {{"Ctrl-C", "\x03", SIGINT},
                 {"Ctrl-\\", "\x1c", SIGQUIT},
                 {"SIGTERM", nullptr, SIGTERM},
                 {"SIGHUP", nullptr, SIGHUP},
                 {"SIGQUIT", nullptr, SIGQUIT}};
    for (const Case& c : cases) {
        test::PtyTerminal run(textTerminal(data.path(), 80, 25));
        ASSERT_TRUE(run.started());
        const termios before = run.initialModes();
        ASSERT_TRUE(run.waitFor("Initializing...")) << c.how << run.output();
        EXPECT_FALSE(run.modes().c_lflag & ICANON) << c.how;  // the program has the terminal
        if (c.typed)
            run.send(c.typed);
        else
            run.signal(c.sig);
        EXPECT_EQ(run.wait(), 128 + c.sig) << c.how;
        const termios after = run.modes();
        EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG))
            << c.how;
        // Light grey on black was set, and the screen and the keypad were handed back at the
        // end: the keypad's application mode (xterm's smkx) ends after it began.
        const std::string& out = run.output();
        EXPECT_NE(out.find("\x1b[37m"), std::string::npos) << c.how;
        EXPECT_NE(out.find("\x1b[40m"), std::string::npos) << c.how;
        EXPECT_NE(out.find("\x1b[?1049l"), std::string::npos) << c.how;
        const size_t keypadOn = out.find("\x1b[?1h\x1b=");
        ASSERT_NE(keypadOn, std::string::npos) << c.how;
        EXPECT_NE(out.find("\x1b[?1l\x1b>", keypadOn), std::string::npos) << c.how;
    }
}

// The kernel wakes the key wait before it sends SIGHUP: the status must still be the signal's.
TEST_F(TerminalBackendTest, ClosedTerminalEndsTheProgramWithTheHangUpStatus) {
    for (int run = 0; run < 10; ++run) {
        test::PtyTerminal term(textTerminal(data.path(), 80, 25));
        ASSERT_TRUE(term.started());
        ASSERT_TRUE(term.waitFor("Press <ENTER> to continue.")) << term.output();
        term.hangUp();
        EXPECT_EQ(term.wait(), 128 + SIGHUP) << "run " << run;
    }
}

// Without cursor addressing the screens cannot be drawn: one line says why, and nothing else
// reaches the terminal.
TEST_F(TerminalBackendTest, TerminalThatCannotPositionTheCursorIsRefused) {
    struct Case {
        std::optional<std::string> term;
        const char* says;
    } cases[] = {
        {"dumb", "tidewatch: the terminal type 'dumb' (TERM) cannot position the cursor\r\n"},
        {std::nullopt, "tidewatch: TERM is not set, so the terminal's type is unknown\r\n"},
        {"tw-no-such-terminal",
         "tidewatch: unknown terminal type 'tw-no-such-terminal' (TERM)\r\n"},
    };
    for (const Case& c : cases) {
        PtyOptions options = textTerminal(data.path(), 80, 25);
        options.env["TERM"] = c.term;
        options.env["TIDEWATCH_GRAPHICS"] = std::nullopt;  // nor a query of the terminal
        test::PtyTerminal run(options);
        ASSERT_TRUE(run.started());
        EXPECT_EQ(run.wait(), 2) << c.says;
        EXPECT_EQ(run.output(), c.says);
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

// Every page key redraws the whole screen; about a thousand of them once crashed the sanitizer
// build with a read past a row buffer.
TEST_F(TerminalBackendTest, AThousandPageKeysAtAMonthTable) {
    test::PtyTerminal run(textTerminal(data.path(), 80, 25));
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.waitFor("Press <ENTER> to continue.")) << run.output();
    run.send("\r");
    ASSERT_TRUE(run.waitFor("(mm,dd,yyyy)")) << run.output();
    run.send("7,15,2027\r31\rfyy1y");
    ASSERT_TRUE(run.waitFor("<X> to exit.")) << run.output();
    std::mt19937 rng(10);
    for (int chunk = 0; chunk < 20; ++chunk) {
        std::string keys;
        for (int k = 0; k < 50; ++k) keys += rng() % 2 ? "\x1b[6~" : "\x1b[5~";
        run.send(keys);
        // The graph and back: every key before them has been taken and drawn.
        size_t from = run.output().size();
        run.send("g");
        ASSERT_TRUE(run.waitFor("Press <R> to return.", from)) << "chunk " << chunk << "\n"
                                                               << tail(run.output());
        from = run.output().size();
        run.send("r");
        ASSERT_TRUE(run.waitFor("<X> to exit.", from)) << "chunk " << chunk << "\n"
                                                       << tail(run.output());
    }
    run.send("x");
    ASSERT_TRUE(run.waitFor("repeat run")) << tail(run.output());
    run.send("n");
    EXPECT_EQ(run.wait(), 0);
}

}  // namespace
}  // namespace tw
