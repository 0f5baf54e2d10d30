// The files of the dialog: the missing-file screens and the history file across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/dialog_support.h"

namespace tw::test {
namespace {

const std::string START = "\n7,15,2027\n3\nf";
const std::string GULF = START + "n3\n2\n";

std::string frame(const std::string& body) {
    return "\n\n\n\n\n\n\n\n"
           "                ╔═════════════════════════════════════════════╗\n" +
           body + "                ╚═════════════════════════════════════════════╝\n";
}

const std::string STATION_FILE_33 = frame(
    "                ║     Can't find the subdirectory SUBSTA      ║\n"
    "                ║ or the file SUBREG. 33 . Please verify that ║\n"
    "                ║ the subdirectory is in the same directory   ║\n"
    "                ║(or on the same diskette) as the main program║\n"
    "                ║  and that the file SUBREG. 33  is in that   ║\n"
    "                ║              subdirectory.                  ║\n"
    "                ║     Pressing <ENTER> will return you        ║\n"
    "                ║             to the system.                  ║\n");

const std::string STATION_FILE_0 = frame(
    "                ║     Can't find the subdirectory SUBSTA      ║\n"
    "                ║ or the file SUBREG. 0 . Please verify that  ║\n"
    "                ║ the subdirectory is in the same directory   ║\n"
    "                ║(or on the same diskette) as the main program║\n"
    "                ║  and that the file SUBREG. 0  is in that    ║\n"
    "                ║              subdirectory.                  ║\n"
    "                ║     Pressing <ENTER> will return you        ║\n"
    "                ║             to the system.                  ║\n");

// A line longer than the frame pushes its border, and the rows after it, down by one.
const std::string STATION_FILE_LONG_CODE = frame(
    "                ║     Can't find the subdirectory SUBSTA      ║\n"
    "                ║ or the file SUBREG. 1.234568E+08 . Please verify that\n"
    "                                                              ║\n"
    "                ║ the subdirectory is in the same directory   ║\n"
    "                ║(or on the same diskette) as the main program║\n"
    "                ║  and that the file SUBREG. 1.234568E+08  is in that\n"
    "                                                              ║\n"
    "                ║              subdirectory.                  ║\n"
    "                ║     Pressing <ENTER> will return you        ║\n"
    "                ║             to the system.                  ║\n");

const std::string FILE_IN_DIRECTORY =
    "                ║     Please verify that the file is in       ║\n"
    "                ║     the same directory (or on the same      ║\n"
    "                ║       diskette) as the main program.        ║\n"
    "                ║      Pressing <ENTER> will return you       ║\n"
    "                ║               to the system.                ║\n";

const std::string HISTORY_FILE =
    frame("                ║      Can't find the file HISTORY.DAT.       ║\n" + FILE_IN_DIRECTORY);

const std::string NOTES_FILE_3 =
    frame("                ║       Can't find the file NOTES. 3 .        ║\n" + FILE_IN_DIRECTORY);

const std::string REFERENCE_FILE = frame(
    "                ║    Can't find the subdirectory REFSTA       ║\n"
    "                ║ or the file NOWHERE.XHC. Please verify that ║\n"
    "                ║  the subdirectory is in the same directory  ║\n"
    "                ║(or on the same diskette) as the main program║\n"
    "                ║  and that the file NOWHERE.XHC is in that   ║\n"
    "                ║              subdirectory.                  ║\n"
    "                ║     Pressing <ENTER> will return you        ║\n"
    "                ║             to the system.                  ║\n");

using DialogFiles = DialogTest;

TEST_F(DialogFiles, EachMissingFileHasItsFramedScreenAndOnlyEnterEndsTheProgram) {
    struct Case {
        std::string keys;
        const std::string& screen;
        const char* what;
    };
    const Case cases[] = {
        {START + "n3\n3\n2", STATION_FILE_33, "a subregion without a station file"},
        // A typed answer that would leave the data directory names no file.
        {START + "n12345678\n9\n2", STATION_FILE_LONG_CODE, "a long subregion code"},
        {START + "nx/..\n/SUBREG.44\n2", STATION_FILE_0, "a path for a region"},
        {START + "nx\n\\..\\SUBREG.44\n2", STATION_FILE_0, "a path for a subregion"},
        {GULF + "2s20\n", NOTES_FILE_3, "a note of a region without a notes file"},
        {GULF + "2s19\ny", REFERENCE_FILE, "a reference station without constants"},
    };
    for (const Case& c : cases) {
        DialogRun waiting = run(c.keys + "xyq {Esc}");
        EXPECT_EQ(waiting.status, 0) << c.what;
        EXPECT_TRUE(sameScreen(waiting.rows, c.screen)) << c.what;
        DialogRun ended = run(c.keys + "x\nnot read");
        EXPECT_EQ(ended.status, 1) << c.what;
        EXPECT_TRUE(sameScreen(ended.rows, c.screen)) << c.what;
    }
}

TEST_F(DialogFiles, WithoutAHistoryFileTheProgramEndsAfterTheTitle) {
    std::filesystem::remove(dataDir() / "HISTORY.DAT");
    DialogRun r = run("y\n7,15,2027\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(sameScreen(r.rows, HISTORY_FILE));
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "HISTORY.DAT"));
}

TEST_F(DialogFiles, ADamagedHistoryFileEndsTheProgramToo) {
    for (const char* content : {"\"4\",\"4\",\"Alameda\"\r\n", "\"4\",\"4\",\"Alameda\",two\r\n"}) {
        std::ofstream(dataDir() / "HISTORY.DAT", std::ios::binary) << content;
        DialogRun r = run("\n");
        EXPECT_EQ(r.status, 1) << content;
        EXPECT_TRUE(sameScreen(r.rows, HISTORY_FILE)) << content;
    }
}

TEST_F(DialogFiles, AListingChoiceIsRememberedForTheNextStart) {
    run(GULF + "2s13\n");
    EXPECT_EQ(historyFile(), "\"3\",\"2\",\"Galveston\",13\r\n");
    DialogRun next = run(START + "yy");
    EXPECT_EQ(next.rows[9], "         The last prediction was in Region ( 3 ).");
    EXPECT_EQ(next.rows[12], "         Specifically, (2) Gulf Coast (Alabama - Texas)");
    EXPECT_EQ(next.rows[17], "       (1) The station last used: Galveston");
    EXPECT_EQ(run(START + "yy1").rows[1], "                   Selected Station: Galveston");
}

TEST_F(DialogFiles, ATypedRegionIsOfferedByTheRepeatRunButNotByTheNextStart) {
    const std::string before = historyFile();
    // Region 3 and subregion 2 typed, then X at the list: no station is recorded.
    DialogRun repeat = run(GULF + "2xy7,16,2027\n2\nfyy");
    EXPECT_EQ(repeat.rows[9], "         The last prediction was in Region ( 3 ).");
    EXPECT_EQ(repeat.rows[12], "         Specifically, (2) Gulf Coast (Alabama - Texas)");
    EXPECT_EQ(repeat.rows[17], "       (1) The station last used: Alameda");
    EXPECT_EQ(historyFile(), before);
    DialogRun next = run(START + "yy");
    EXPECT_EQ(next.rows[9], "         The last prediction was in Region ( 4 ).");
    EXPECT_EQ(next.rows[12], "         Specifically, (4) San Francisco Bay");
}

TEST_F(DialogFiles, TheStationLastUsedLeavesTheFileByteForByte) {
    // Another item layout than the program writes, so that any rewrite would show.
    const std::string layout = "4\n 4\nAlameda\n2";
    std::ofstream(dataDir() / "HISTORY.DAT", std::ios::binary) << layout;
    EXPECT_EQ(run(START + "yy1").rows[1], "                   Selected Station: Alameda");
    EXPECT_EQ(run(START + "yy1x").rows[3], "              Do you want to do a repeat run? (y/n)");
    EXPECT_EQ(historyFile(), layout);
}

TEST_F(DialogFiles, TheStationLastUsedMustBelongToTheLoadedSubregion) {
    struct Case {
        const char* history;
        std::string keys;
        const char* what;
    };
    const Case cases[] = {
        {"\"4\",\"4\",\"Alameda\",2\r\n", GULF + "1", "slot 2 of another subregion"},
        {"\"4\",\"4\",\"Alameda\",99\r\n", START + "yy1", "a slot past the list end"},
        {"\"4\",\"4\",\"Alameda\",0\r\n", START + "yy1", "slot 0"},
        {"\"4\",\"4\",\"Oakland\",2\r\n", START + "yy1", "a name the slot does not hold"},
    };
    for (const Case& c : cases) {
        std::ofstream(dataDir() / "HISTORY.DAT", std::ios::binary) << c.history;
        DialogRun r = run(c.keys);
        EXPECT_EQ(r.rows[0], "                           Table of Substations") << c.what;
    }
}

TEST_F(DialogFiles, ANameWithDoubleQuotesIsRememberedWithSingleOnes) {
    DialogRun chosen = run(START + "yy2s7\n");
    EXPECT_EQ(chosen.rows[1], "                   Selected Station: Pier \"7\" North");
    EXPECT_EQ(historyFile(), "\"4\",\"4\",\"Pier '7' North\",7\r\n");
    // The next start reads it and still knows the station.
    EXPECT_EQ(run(START + "yy1").rows[1], "                   Selected Station: Pier '7' North");
}

}  // namespace
}  // namespace tw::test
