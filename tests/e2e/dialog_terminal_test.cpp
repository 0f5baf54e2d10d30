// The dialog in a real terminal: tmux runs the program, send-keys types, capture-pane reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reliability/support/scratch_data.h"
#include "support/tmux_session.h"

namespace tw::test {
namespace {

// The row of the pane that holds the text, or "" when none does.
std::string rowWith(const std::string& pane, const std::string& text) {
    size_t at = pane.find(text);
    if (at == std::string::npos) return "";
    size_t begin = pane.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    size_t end = pane.find('\n', at);
    std::string row = pane.substr(begin, end == std::string::npos ? end : end - begin);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

TEST(DialogTerminal, FromTheStartDateToTheEngineInTmux) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchData data(std::filesystem::path(TIDEWATCH_FIXTURES) / "dialog");
    // The program ends with the pane, so "exited" stays on the screen for the last check.
    TmuxSession tmux({.command = "TERM=screen " + std::string(TIDEWATCH_BINARY) + " --data '" +
                                 data.dataString() + "'; echo \"exited $?\"; sleep 30"});
    ASSERT_TRUE(tmux.started());
    // The pane as it stands once it shows the text.
    auto shown = [&tmux](const std::string& text) {
        std::string pane;
        tmux.waitFor(text, TmuxSession::WAIT, &pane);
        EXPECT_NE(pane.find(text), std::string::npos) << "never shown: " << text << "\n" << pane;
        return pane;
    };

    std::string pane = shown("Press <ENTER> to continue.");
    EXPECT_NE(pane.find("Initializing..."), std::string::npos) << pane;
    tmux.sendKey("Enter");
    shown("Enter the start date");
    tmux.type("7,15,2027\n");
    pane = shown("(Not more than 31)");
    EXPECT_EQ(rowWith(pane, "For how many days?"),
              "          For how many days?       (Not more than 31)");
    tmux.type("3\n");
    shown("or in meters (press <m>)?");
    tmux.type("f");
    pane = shown("Is this the one to use? (y/n)");
    EXPECT_EQ(rowWith(pane, "The last prediction"),
              "         The last prediction was in Region ( 4 ).");
    tmux.type("n");
    shown("Your Choice?");
    tmux.type("3\n");
    pane = shown("These are the various subregions:");
    EXPECT_EQ(rowWith(pane, "(2) Gulf Coast"), "           (2) Gulf Coast (Alabama - Texas)");
    tmux.type("2\n");
    shown("Your choice?");
    tmux.type("2");
    pane = shown("Table of Substations");
    EXPECT_EQ(rowWith(pane, "Galveston"),
              "   13    Galveston                              sfgate     +27: 31   -94: 23");
    tmux.sendKey("NPage");
    pane = shown("End of list");
    EXPECT_EQ(rowWith(pane, "End of list"), "                     ********* End of list *********");
    EXPECT_EQ(rowWith(pane, "Port Isabel"),
              "   20    Port Isabel                            sfgate     +25: 20   -98: 40");
    tmux.sendKey("PPage");
    shown("Galveston");
    tmux.type("s");
    shown("Enter the ID # of your selection:");
    tmux.type("13\n");
    pane = shown("Do you want to continue with this station? (y/n):");
    EXPECT_EQ(rowWith(pane, "Selected Station:"), "                   Selected Station: Galveston");
    EXPECT_EQ(rowWith(pane, "Time Zone:"), "         Time Zone:            -6");
    tmux.type("y");
    pane = shown("<X> to exit.");
    EXPECT_NE(pane.find("July 2027"), std::string::npos) << pane;
    EXPECT_EQ(pane.find("Do you want to continue"), std::string::npos) << pane;
    tmux.type("x");
    shown("Do you want to do a repeat run? (y/n)");
    tmux.type("n");
    shown("exited 0");
}

}  // namespace
}  // namespace tw::test
