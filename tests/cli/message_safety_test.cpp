// A typed value that comes back in a message is shown, never obeyed: escape sequences, C1
// controls and broken UTF-8 in any option, argument, file name or $TERM reach standard error as
// harmless characters, and a huge value comes back cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "reliability/support/utf8_check.h"
#include "support/command_runs.h"
#include "support/pty_terminal.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

// Set the window title, clear the screen, a CSI as U+009B and as a raw byte, a device status
// request, DEL, and bytes that are not UTF-8.
const std::string PAYLOAD = std::string("x\x1b]2;PWNED\x07\x1b[2J\xc2\x9b") + "31m\x9b" +
                            "6n\x7f\xff\xc3"
                            "end";
// What every message must show of it: the printable parts, in order.
const char* const SHOWN = "]2;PWNED";

// A message fit for a terminal: one line, shown and not obeyed, short whatever was typed.
void expectSafeMessage(const std::string& err, const std::string& mentions) {
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(terminalHazard(err), "") << testing::PrintToString(err);
    EXPECT_NE(err.find(SHOWN), std::string::npos) << err;
    EXPECT_NE(err.find(mentions), std::string::npos) << err;
    EXPECT_LT(err.size(), 1000u) << err.substr(0, 300);
}

TEST(MessageSafety, EveryTypedValueInAMessageIsShownNotObeyed) {
    TempDir dir;
    const std::string missing = (dir.path() / "none").string();
    // The scripted runs get data of their own to write in.
    copyTree(TIDEWATCH_FIXTURES "/dialog", dir.path() / "dialog");
    const std::string dialog = (dir.path() / "dialog").string();
    const struct Case {
        std::vector<std::string> args;  // "@" stands for the typed value
        int status;
        const char* mentions;
    } cases[] = {
        {{"predict", "--name", "x", "--start", "@"}, 2, "--start"},
        {{"predict", "--name", "x", "--end", "@"}, 2, "--end"},
        {{"predict", "--name", "x", "--days", "@"}, 2, "--days"},
        {{"predict", "--name", "x", "--time", "@"}, 2, "--time"},
        {{"predict", "--name", "x", "--units", "@"}, 2, "--units"},
        {{"predict", "--name", "x", "--levels", "@"}, 2, "--levels"},
        {{"predict", "--name", "x", "--mark", "@"}, 2, "--mark"},
        {{"predict", "--name", "x", "--format", "@"}, 2, "--format"},
        {{"predict", "--name", "x", "--graph", "@"}, 2, "--graph"},
        {{"predict", "--name", "x", "--jobs", "@"}, 2, "--jobs"},
        {{"predict", "--near", "@"}, 2, "--near"},
        {{"predict", "--subregion", "@", "--station", "1"}, 2, "--subregion"},
        {{"predict", "--subregion", "44", "--station", "@"}, 2, "unknown station"},
        {{"predict", "--subregion", "44", "--station", "1,@"}, 2, "unknown station"},
        {{"predict", "--station-id", "@"}, 2, "no station has the id"},
        {{"predict", "--name", "@"}, 2, "no station is named like"},
        {{"predict", "--name", "x", "--sun=@"}, 2, "--sun"},
        {{"predict", "--name", "x", "@"}, 2, "unknown argument"},
        {{"predict", "--name", "x", "--@"}, 2, "unknown argument"},
        {{"predict", "--station-id", "9414290", "--graph", missing + "/@.png"},
         1,
         "cannot write the graph"},
        {{"stations", "--subregion", "@"}, 2, "--subregion"},
        {{"stations", "--search", "@"}, 2, "no station matches"},
        {{"stations", "--near", "@"}, 2, "--near"},
        {{"stations", "--limit", "@"}, 2, "--limit"},
        {{"stations", "--format", "@"}, 2, "--format"},
        {{"stations", "@"}, 2, "unknown argument"},
        {{"help", "@"}, 2, "no command"},
        {{"@"}, 2, "unknown argument"},
        {{"--data", missing + "/@", "stations"}, 2, "data directory"},
        {{"--keys", missing + "/@"}, 2, "key script"},
        {{"--keys", "@keys"}, 2, "unknown key {"},
        {{"--keys", "keys", "--snapshot", missing + "/@.png"}, 1, "cannot write snapshot"},
    };
    const std::string huge = PAYLOAD + std::string(131000 - PAYLOAD.size(), 'a');
    for (const std::string& typed : {PAYLOAD, huge}) {
        // A key script whose file name holds the value and names a key that does not exist.
        const std::string badKeys = (dir.path() / typed.substr(0, 40)).string();
        std::ofstream(badKeys) << "{" << typed.substr(0, 2000) << "}";
        const std::string goodKeys = (dir.path() / "keys").string();
        std::ofstream(goodKeys) << "\n";
        for (const Case& c : cases) {
            std::vector<std::string> args;
            if (c.args.front() == "--keys") args = {"--data", dialog};
            if (c.args.front() == "predict" || c.args.front() == "stations")
                args = {"--data", CLI_FIXTURE};
            for (const std::string& a : c.args) {
                std::string arg = a;
                if (arg == "@keys") arg = badKeys;
                if (arg == "keys") arg = goodKeys;
                if (const size_t at = arg.find('@'); at != std::string::npos)
                    arg.replace(at, 1, typed);
                args.push_back(arg);
            }
            SCOPED_TRACE(testing::PrintToString(c.args) +
                         (typed.size() > PAYLOAD.size() ? " huge" : ""));
            const ChildResult r = runTidewatch(args);
            EXPECT_EQ(r.status, c.status) << r.err.substr(0, 300);
            expectSafeMessage(r.err, c.mentions);
        }
    }
}

TEST(MessageSafety, TheTerminalTypeIsShownNotObeyed) {
    TempDir dir;
    copyTree(TIDEWATCH_FIXTURES "/dialog", dir.path() / "data");
    for (const std::string& typed :
         {PAYLOAD, PAYLOAD + std::string(100000 - PAYLOAD.size(), 'a')}) {
        PtyOptions options;
        options.args = {"--data", (dir.path() / "data").string()};
        options.env = {{"TERM", typed}};
        PtyTerminal terminal(options);
        ASSERT_TRUE(terminal.started());
        EXPECT_EQ(terminal.wait(), 2);
        std::string err = terminal.output();
        // The terminal's own line end.
        if (err.size() >= 2 && err.substr(err.size() - 2) == "\r\n")
            err.replace(err.size() - 2, 2, "\n");
        expectSafeMessage(err, "(TERM)");
    }
}

}  // namespace
}  // namespace tw::test
