// The dialog in a real terminal: tmux runs the program, send-keys types, capture-pane reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "reliability/support/child_process.h"
#include "reliability/support/scratch_data.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

bool haveTmux() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

class Tmux {
  public:
    explicit Tmux(const std::string& command)
        : socket_("tidewatch-dialog-" + std::to_string(getpid())) {
        started_ = tmux({"new-session", "-d", "-x", "80", "-y", "25", "-s", "dialog", command})
                       .exitStatus == 0;
    }
    ~Tmux() { tmux({"kill-server"}); }
    bool started() const { return started_; }

    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> args{"send-keys", "-t", "dialog"};
        args.insert(args.end(), names.begin(), names.end());
        tmux(args);
    }
    void type(const std::string& text) { tmux({"send-keys", "-t", "dialog", "-l", text}); }
    std::string pane() { return tmux({"capture-pane", "-p", "-t", "dialog"}).out; }

    // Waits until the pane shows the text; the pane as it stands at the end.
    std::string waitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        std::string shown = pane();
        while (shown.find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(50ms);
            shown = pane();
        }
        return shown;
    }

  private:
    ChildResult tmux(std::vector<std::string> args) {
        args.insert(args.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
        ChildOptions options;
        options.timeout = std::chrono::seconds(20);
        return runChild(args, options);
    }
    std::string socket_;
    bool started_ = false;
};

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
    if (!haveTmux()) GTEST_SKIP() << "tmux is not installed";
    ScratchData data(std::filesystem::path(TIDEWATCH_FIXTURES) / "dialog");
    Tmux tmux(std::string("TERM=xterm-256color ") + TIDEWATCH_BINARY + " --data '" +
              data.dataString() + "'");
    ASSERT_TRUE(tmux.started());

    std::string pane = tmux.waitFor("Press <ENTER> to continue.");
    ASSERT_NE(pane.find("Initializing..."), std::string::npos) << pane;
    tmux.keys({"Enter"});
    pane = tmux.waitFor("Enter the start date");
    EXPECT_EQ(rowWith(pane, "Enter the start date"),
              "         Enter the start date for the prediction (mm,dd,yyyy):");
    tmux.type("7,15,2027");
    tmux.keys({"Enter"});
    pane = tmux.waitFor("(Not more than 31)");
    tmux.type("3");
    tmux.keys({"Enter"});
    pane = tmux.waitFor("or in meters (press <m>)?");
    tmux.type("f");
    pane = tmux.waitFor("Is this the one to use? (y/n)");
    EXPECT_EQ(rowWith(pane, "The last prediction"),
              "         The last prediction was in Region ( 4 ).");
    tmux.type("n");
    pane = tmux.waitFor("Your Choice?");
    tmux.type("3");
    tmux.keys({"Enter"});
    pane = tmux.waitFor("These are the various subregions:");
    EXPECT_EQ(rowWith(pane, "(2) Gulf Coast"), "           (2) Gulf Coast (Alabama - Texas)");
    tmux.type("2");
    tmux.keys({"Enter"});
    pane = tmux.waitFor("Your choice?");
    tmux.type("2");
    pane = tmux.waitFor("Table of Substations");
    EXPECT_EQ(rowWith(pane, "Mobile Point"),
              "    1    Mobile Point                           sfgate     +30: 7   -88: 11");
    tmux.keys({"NPage"});
    pane = tmux.waitFor("End of list");
    EXPECT_EQ(rowWith(pane, "End of list"), "                     ********* End of list *********");
    EXPECT_NE(pane.find("Port Isabel"), std::string::npos) << pane;
    tmux.type("s");
    pane = tmux.waitFor("Enter the ID # of your selection:");
    tmux.type("13");
    tmux.keys({"Enter"});
    pane = tmux.waitFor("Do you want to continue with this station? (y/n):");
    EXPECT_EQ(rowWith(pane, "Selected Station:"), "                   Selected Station: Galveston");
    EXPECT_EQ(rowWith(pane, "Time Zone:"), "         Time Zone:            -6");
    tmux.type("y");
    pane = tmux.waitFor("Galveston");
    pane = tmux.waitFor("July");
    EXPECT_EQ(pane.find("Do you want to continue"), std::string::npos) << pane;
}

}  // namespace
}  // namespace tw::test
