// SIGTERM, SIGHUP, SIGQUIT, Ctrl-C and Ctrl-\ while the program waits for a key and while it shows
// the graph, in a real terminal (tmux): the terminal is restored and the shell prompt works
// afterwards.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "reliability/support/fixture_tree.h"
#include "support/fixture_data.h"
#include "support/tmux_session.h"

namespace tw {
namespace {

using test::TmuxSession;

struct Step {
    const char* keys;
    const char* waitFor;  // text on the screen once the keys are taken
};

// To the units question, a key wait.
const Step TO_KEY_WAIT[] = {
    {"\n", "Enter the start date for the prediction (mm,dd,yyyy):"},
    {"7,15,2027\n", "(Not more than 31)"},
    {"3\n", "or in meters (press <m>)?"},
};

// On to the graph of the same prediction (drawn as braille text, its help line at the foot).
const Step TO_GRAPH[] = {
    {"f", "Is this the one to use? (y/n)"},
    {"y", "Is this still valid? (y/n)"},
    {"y", "How do you want to select the station?"},
    {"1", "Do you want to continue with this station? (y/n):"},
    {"y", "Golden Gate"},
    {"g", "Press <R> to return."},
};

enum class Where { LINE_ANSWER, KEY_WAIT, GRAPH };

struct Interrupt {
    const char* what;
    int signal;
    const char* key;  // the key typed at the terminal (tmux's name), or nullptr: signal sent
    Where where;
};

TEST(TerminalSignals, TerminalRestoredAndShellWorksAfterEachInterrupt) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    const Interrupt cases[] = {
        {"SIGTERM at a line answer", SIGTERM, nullptr, Where::LINE_ANSWER},
        {"SIGHUP at a line answer", SIGHUP, nullptr, Where::LINE_ANSWER},
        {"Ctrl-\\ at a line answer", SIGQUIT, "C-\\", Where::LINE_ANSWER},
        {"SIGTERM at a key wait", SIGTERM, nullptr, Where::KEY_WAIT},
        {"SIGHUP at a key wait", SIGHUP, nullptr, Where::KEY_WAIT},
        {"SIGQUIT at a key wait", SIGQUIT, nullptr, Where::KEY_WAIT},
        {"Ctrl-C at a key wait", SIGINT, "C-c", Where::KEY_WAIT},
        {"Ctrl-\\ at a key wait", SIGQUIT, "C-\\", Where::KEY_WAIT},
        {"SIGTERM in the graph", SIGTERM, nullptr, Where::GRAPH},
        {"SIGHUP in the graph", SIGHUP, nullptr, Where::GRAPH},
        {"Ctrl-C in the graph", SIGINT, "C-c", Where::GRAPH},
        {"Ctrl-\\ in the graph", SIGQUIT, "C-\\", Where::GRAPH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::FixtureData scratch(test::RELIABILITY_FIXTURE);
        TmuxSession tmux;
        ASSERT_TRUE(tmux.started()) << tmux.capture();
        tmux.type("env TIDEWATCH_GRAPHICS=text TIDEWATCH_PRINTER=" +
                  test::shellQuote((scratch.root() / "printer.txt").string()) + " " +
                  test::shellQuote(TIDEWATCH_BINARY) + " --data " +
                  test::shellQuote(scratch.path().string()) + "\n");
        ASSERT_TRUE(tmux.waitFor("Press <ENTER> to continue.")) << tmux.capture();
        for (const auto& step : TO_KEY_WAIT) {
            // The start-date prompt comes first: a line answer being typed.
            if (c.where == Where::LINE_ANSWER && step.keys[0] != '\n') {
                tmux.type("7,1");
                ASSERT_TRUE(tmux.waitFor("(mm,dd,yyyy): 7,1")) << tmux.capture();
                break;
            }
            tmux.type(step.keys);
            ASSERT_TRUE(tmux.waitFor(step.waitFor)) << step.keys << "\n" << tmux.capture();
        }
        if (c.where == Where::GRAPH) {
            for (const auto& step : TO_GRAPH) {
                tmux.type(step.keys);
                ASSERT_TRUE(tmux.waitFor(step.waitFor)) << step.keys << "\n" << tmux.capture();
            }
        }
        pid_t program = tmux.foregroundChild();
        ASSERT_GT(program, 0);
        ASSERT_EQ(tmux.format("#{alternate_on}"), "1") << "the program runs on its own screen";
        if (c.key) {
            tmux.sendKey(c.key);
        } else {
            ASSERT_EQ(kill(program, c.signal), 0);
        }
        ASSERT_TRUE(test::waitForExit(program, std::chrono::seconds(10))) << tmux.capture();

        // Back on the shell's own screen, with the cursor shown, the keypad in its normal mode,
        // echo and line editing on, and the status that of the signal. The program has ended,
        // but tmux may not have read its last bytes yet.
        EXPECT_TRUE(tmux.waitForFormat("#{alternate_on}", "0")) << tmux.capture();
        EXPECT_TRUE(tmux.waitForFormat("#{cursor_flag}", "1")) << tmux.capture();
        EXPECT_TRUE(tmux.waitForFormat("#{keypad_flag}", "0")) << tmux.capture();
        EXPECT_TRUE(tmux.waitForFormat("#{keypad_cursor_flag}", "0")) << tmux.capture();
        tmux.type(
            "echo TW_$? $(stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e -icanon -e echo "
            "-e -echo | tr '\\n' ' ') TW_$((6*7))\n");
        EXPECT_TRUE(tmux.waitFor("\nTW_" + std::to_string(128 + c.signal) + " icanon echo TW_42"))
            << tmux.capture();
    }
}

}  // namespace
}  // namespace tw
