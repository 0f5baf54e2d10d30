// The dialog in a real terminal: tmux runs the program, send-keys types, capture-pane reads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "reliability/support/child_process.h"
#include "reliability/support/scratch_data.h"

namespace tw::test {
namespace {

using namespace std::chrono_literals;

// A private tmux server with one 80x25 pane that runs the program.
class Tmux {
  public:
    static bool available() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

    explicit Tmux(const std::string& command)
        : socket_("tidewatch-dialog-" + std::to_string(getpid())) {
        started_ = tmux({"new-session", "-d", "-x", "80", "-y", "25", "-s", "dialog", command})
                       .exitStatus == 0;
    }
    ~Tmux() { tmux({"kill-server"}); }
    bool started() const { return started_; }

    void key(const std::string& name) { tmux({"send-keys", "-t", "dialog", name}); }
    // Types literally; a line end is the Enter key.
    void type(const std::string& text) {
        size_t start = 0;
        for (;;) {
            const size_t nl = text.find('\n', start);
            const std::string piece = text.substr(start, nl == std::string::npos ? nl : nl - start);
            if (!piece.empty()) tmux({"send-keys", "-t", "dialog", "-l", piece});
            if (nl == std::string::npos) return;
            key("Enter");
            start = nl + 1;
        }
    }
    std::string pane() { return tmux({"capture-pane", "-p", "-t", "dialog"}).out; }

    // Polls the pane until it shows the text; the pane as it then stands.
    std::string waitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        std::string shown = pane();
        while (shown.find(text) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            shown = pane();
        }
        EXPECT_NE(shown.find(text), std::string::npos) << "never shown: " << text << "\n" << shown;
        return shown;
    }

  private:
    ChildResult tmux(std::vector<std::string> args) {
        args.insert(args.begin(), {"/usr/bin/env", "LANG=C.UTF-8", "tmux", "-u", "-L", socket_,
                                   "-f", "/dev/null"});
        ChildOptions options;
        options.timeout = 20s;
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
    if (!Tmux::available()) GTEST_SKIP() << "tmux is not installed";
    ScratchData data(std::filesystem::path(TIDEWATCH_FIXTURES) / "dialog");
    // The program ends with the pane, so "exited" stays on the screen for the last check.
    Tmux tmux("TERM=screen " + std::string(TIDEWATCH_BINARY) + " --data '" + data.dataString() +
              "'; echo \"exited $?\"; sleep 30");
    ASSERT_TRUE(tmux.started());
    auto shown = [&tmux](const std::string& text) { return tmux.waitFor(text); };

    std::string pane = shown("Press <ENTER> to continue.");
    EXPECT_NE(pane.find("Initializing..."), std::string::npos) << pane;
    tmux.key("Enter");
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
    tmux.key("NPage");
    pane = shown("End of list");
    EXPECT_EQ(rowWith(pane, "End of list"), "                     ********* End of list *********");
    EXPECT_EQ(rowWith(pane, "Port Isabel"),
              "   20    Port Isabel                            sfgate     +25: 20   -98: 40");
    tmux.key("PPage");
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
