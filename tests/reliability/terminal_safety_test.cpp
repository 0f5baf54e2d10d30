// Station names, reference stems and notes holding escape sequences, other control bytes and
// invalid UTF-8 reach the screen as harmless characters, in the headless output and in the
// bytes the terminal backend writes.
#include <gtest/gtest.h>

#include <string>

#include "reliability/support/child_process.h"
#include "reliability/support/scratch_data.h"
#include "reliability/support/tmux_session.h"
#include "reliability/support/utf8_check.h"

namespace tw {
namespace {

using test::TmuxSession;

// Clear screen, set the window title, ask the terminal to report its title and the cursor
// (answers that would arrive as typed keys), a raw C1 CSI, a device control string, backspace,
// tab, DEL, a lone NUL and bytes that are not UTF-8.
const std::string PAYLOAD = std::string("Evil\x1b[2J\x1b]2;TWPWN\x07\x1b[21t\x1b[6n\x9b") +
                            "31m\x1bP1$r\x1b\\\x08\t\x7f" + std::string(1, '\0') +
                            "\xff\xfe\xc3"
                            "End";

void plantPayload(const test::ScratchData& scratch) {
    const auto stationFile = scratch.data() / "SUBSTA" / "SUBREG.11";
    std::string station = test::readFile(stationFile.string());
    station.replace(station.find("Alameda"), 7, "Alameda" + PAYLOAD);
    test::writeFile(stationFile.string(), station);
    const auto notesFile = scratch.data() / "NOTES.1";
    test::writeFile(notesFile.string(), "\"Note" + PAYLOAD + "\"\r\n\"second\"\r\n");
}

// The list (names), station 1's sheet with its note, back to the list and out.
const char* const LIST_AND_SHEET = "\n7,15,2027\n3\nfyy2s1\n";

TEST(TerminalSafety, HeadlessScreensShowDataBytesAsCharacters) {
    test::ScratchData scratch(test::reliabilityFixture());
    plantPayload(scratch);
    const std::string keys[] = {"\n7,15,2027\n3\nfyy2", LIST_AND_SHEET};
    const char* const expected[] = {"Alameda", "Note"};
    for (int i = 0; i < 2; ++i) {
        const std::string keyFile = (scratch.root() / "keys.txt").string();
        test::writeFile(keyFile, keys[i]);
        const auto run = test::runHeadless(scratch.dataString(), keyFile);
        ASSERT_TRUE(run.exited && run.exitStatus == 0) << run.err;
        EXPECT_EQ(test::terminalHazard(run.out), "") << run.out;
        // The printable parts stay in place, on one row.
        size_t at = run.out.find(std::string(expected[i]) + "Evil");
        ASSERT_NE(at, std::string::npos) << run.out;
        size_t end = run.out.find("End", at);
        ASSERT_NE(end, std::string::npos) << run.out;
        EXPECT_EQ(run.out.substr(at, end - at).find('\n'), std::string::npos) << run.out;
    }
}

TEST(TerminalSafety, TerminalBackendNeverSendsDataControlBytes) {
    if (!TmuxSession::available()) GTEST_SKIP() << "tmux is not installed";
    test::ScratchData scratch(test::reliabilityFixture());
    plantPayload(scratch);
    TmuxSession tmux;
    ASSERT_TRUE(tmux.started()) << tmux.capture();
    const std::string titleBefore = tmux.format("#{pane_title}");
    const std::string rawFile = (scratch.root() / "terminal-bytes").string();
    // Everything the program writes to its terminal, byte for byte.
    tmux.type(test::shellQuote(TIDEWATCH_BINARY) + " --data " +
              test::shellQuote(scratch.dataString()) + "\n");
    ASSERT_TRUE(tmux.waitFor("Press <ENTER> to continue.")) << tmux.capture();
    ASSERT_TRUE(tmux.pipeOutput(rawFile));
    tmux.type("\n");
    ASSERT_TRUE(tmux.waitFor("Enter the start date")) << tmux.capture();
    tmux.type("7,15,2027\n");
    ASSERT_TRUE(tmux.waitFor("(Not more than 31)")) << tmux.capture();
    tmux.type("3\n");
    ASSERT_TRUE(tmux.waitFor("or in meters")) << tmux.capture();
    tmux.type("f");
    ASSERT_TRUE(tmux.waitFor("Is this the one to use? (y/n)")) << tmux.capture();
    tmux.type("y");
    ASSERT_TRUE(tmux.waitFor("Is this still valid? (y/n)")) << tmux.capture();
    tmux.type("y");
    ASSERT_TRUE(tmux.waitFor("How do you want to select the station?")) << tmux.capture();
    tmux.type("2");
    ASSERT_TRUE(tmux.waitFor("AlamedaEvil")) << tmux.capture();
    tmux.type("s1\n");
    ASSERT_TRUE(tmux.waitFor("NoteEvil")) << tmux.capture();
    tmux.type("x");
    ASSERT_TRUE(tmux.waitFor("Do you want to do a repeat run? (y/n)")) << tmux.capture();
    tmux.type("n");
    ASSERT_TRUE(tmux.waitFor(TmuxSession::PROMPT)) << tmux.capture();
    tmux.stopPipe();

    const std::string raw = test::readFile(rawFile);
    ASSERT_NE(raw.find("Evil"), std::string::npos);
    // The terminal's own control sequences are there, but none from the data.
    EXPECT_EQ(test::terminalHazard(raw, "\x1b\r\n\b\t\x0e\x0f"), "");
    for (const std::string injected :
         {"\x1b]", "\x07", "\x1b[21t", "\x1b[6n", "\x1bP", "\x1b[2J", "\x1b\\"}) {
        EXPECT_EQ(raw.find(injected), std::string::npos)
            << "sent " << testing::PrintToString(injected);
    }
    EXPECT_EQ(tmux.format("#{pane_title}"), titleBefore);
}

}  // namespace
}  // namespace tw
