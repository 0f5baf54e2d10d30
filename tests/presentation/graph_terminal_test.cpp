// The graph in a real terminal without sixel: braille cells in the text grid, then back to the
// table with R.
#include <gtest/gtest.h>

#include "support/program_run.h"
#include "support/tmux_session.h"

namespace tw::test {
namespace {

TEST(GraphTerminal, BrailleGraphAndBackToTheTableInTmux) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    FixtureData data("present");
    TmuxSession tmux;
    ASSERT_TRUE(tmux.started());
    tmux.type("TIDEWATCH_GRAPHICS=text " + std::string(TIDEWATCH_BINARY) + " --data " +
              shellQuote(data.path().string()) + "\n");
    ASSERT_TRUE(tmux.waitFor("Press <ENTER> to continue."));
    tmux.type("\n");
    ASSERT_TRUE(tmux.waitFor("Enter the start date"));
    tmux.type("7,15,2027\n3\n");
    ASSERT_TRUE(tmux.waitFor("or in meters"));
    tmux.type("fyy");
    ASSERT_TRUE(tmux.waitFor("Your choice?"));
    tmux.type("1");
    ASSERT_TRUE(tmux.waitFor("(y/n)"));
    tmux.type("y");
    ASSERT_TRUE(tmux.waitFor("<X> to exit."));
    const std::string table = tmux.capture();
    EXPECT_NE(table.find("   15      4:38   +2.7"), std::string::npos) << table;

    tmux.type("G");
    ASSERT_TRUE(tmux.waitFor("Press <R> to return."));
    const std::string graph = tmux.capture();
    EXPECT_NE(graph.find("  Use cursor keys to scroll within the prediction period."),
              std::string::npos)
        << graph;
    EXPECT_NE(graph.find(" July           15                      16                      17"),
              std::string::npos)
        << graph;
    EXPECT_NE(graph.find("\u28c0\u28c0\u28c0"), std::string::npos) << graph;  // the frame's top
    EXPECT_EQ(graph.find("<X> to exit."), std::string::npos) << graph;

    tmux.type("R");
    ASSERT_TRUE(tmux.waitFor("<X> to exit."));
    const std::string back = tmux.capture();
    EXPECT_EQ(back, table);
    tmux.type("x");
    ASSERT_TRUE(tmux.waitFor("repeat run"));
    tmux.type("n");
    EXPECT_TRUE(tmux.waitFor(TmuxSession::PROMPT));
}

}  // namespace
}  // namespace tw::test
