// Each kind of data file, damaged in each way that applies to it: the program shows the framed
// screen of that file, ends with status 1 and writes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "reliability/support/fixture_tree.h"
#include "reliability/support/screens.h"
#include "support/child_process.h"
#include "support/file_text.h"
#include "support/fixture_data.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

enum class Damage { CONTENT, DIRECTORY, FIFO, UNREADABLE };

struct DamageCase {
    MissingFileKind kind;
    const char* what;
    Damage damage;
    std::string content;  // the file's new content for Damage::CONTENT
};

const char* fileOf(MissingFileKind kind) {
    switch (kind) {
        case MissingFileKind::HISTORY_FILE:
            return "HISTORY.DAT";
        case MissingFileKind::STATION_FILE:
            return "SUBSTA/SUBREG.11";
        case MissingFileKind::REFERENCE_FILE:
            return "REFSTA/GOLDGATE.xhc";
        case MissingFileKind::NOTES_FILE:
            return "NOTES.1";
    }
    return "";
}

const char* detailOf(MissingFileKind kind) {
    switch (kind) {
        case MissingFileKind::HISTORY_FILE:
            return "";
        case MissingFileKind::STATION_FILE:
            return "11";
        case MissingFileKind::REFERENCE_FILE:
            return "GOLDGATE";
        case MissingFileKind::NOTES_FILE:
            return "1";
    }
    return "";
}

std::string fixtureText(const char* file) {
    return test::readFile((test::reliabilityFixture() / file).string());
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("fixture lacks " + from);
    return text.replace(at, from.size(), to);
}

std::vector<DamageCase> damageCases() {
    const std::string station = fixtureText("SUBSTA/SUBREG.11");
    const std::string constants = fixtureText("REFSTA/GOLDGATE.xhc");
    const std::string line2 = "GOLDGATE,37,48,-122,28,0";
    std::vector<DamageCase> cases = {
        {MissingFileKind::HISTORY_FILE, "truncated", Damage::CONTENT, "\"1\",\"1\",\"Golden"},
        {MissingFileKind::HISTORY_FILE, "16-bit overflow", Damage::CONTENT,
         "\"1\",\"1\",\"Golden Gate\",40000\r\n"},
        {MissingFileKind::HISTORY_FILE, "text for a number", Damage::CONTENT,
         "\"1\",\"1\",\"Golden Gate\",one\r\n"},
        {MissingFileKind::HISTORY_FILE, "unclosed quote", Damage::CONTENT,
         "\"1\",\"1\",\"Golden Gate,1\r\n"},
        {MissingFileKind::STATION_FILE, "truncated", Damage::CONTENT,
         station.substr(0, station.find("GOLDGATE,37,46") + 14)},
        {MissingFileKind::STATION_FILE, "cut inside a name", Damage::CONTENT,
         station.substr(0, station.find("\"Unknown") + 4)},
        {MissingFileKind::STATION_FILE, "16-bit overflow", Damage::CONTENT,
         replaced(station, line2, "GOLDGATE,40000,48,-122,28,0")},
        {MissingFileKind::STATION_FILE, "text for a number", Damage::CONTENT,
         replaced(station, line2, "GOLDGATE,north,48,-122,28,0")},
        {MissingFileKind::STATION_FILE, "unclosed quote", Damage::CONTENT,
         replaced(station, line2, "GOLDGATE,\"37,48,-122,28,0")},
        {MissingFileKind::REFERENCE_FILE, "truncated", Damage::CONTENT,
         constants.substr(0, constants.size() / 2)},
        {MissingFileKind::REFERENCE_FILE, "16-bit overflow", Damage::CONTENT,
         replaced(constants, "3200,-480", "32768,-480")},
        {MissingFileKind::REFERENCE_FILE, "text for a number", Damage::CONTENT,
         replaced(constants, "760,2200", "760,22O0")},
        {MissingFileKind::REFERENCE_FILE, "unclosed quote", Damage::CONTENT,
         replaced(constants, "3200,-480", "\"3200,-480")},
    };
    // Notes are texts: no number to overflow, and an unclosed quote is still a note.
    for (MissingFileKind kind : {MissingFileKind::HISTORY_FILE, MissingFileKind::STATION_FILE,
                                 MissingFileKind::REFERENCE_FILE, MissingFileKind::NOTES_FILE}) {
        cases.push_back({kind, "empty", Damage::CONTENT, ""});
        cases.push_back({kind, "a directory in its place", Damage::DIRECTORY, ""});
        // Opening a named pipe would wait for a writer for ever.
        cases.push_back({kind, "a named pipe in its place", Damage::FIFO, ""});
        cases.push_back({kind, "unreadable", Damage::UNREADABLE, ""});
    }
    return cases;
}

// Through the title, date, days, units, the remembered region and subregion, method 1 (the
// station last used), its sheet and y: every data file is read on the way.
void expectFramedScreen(const DamageCase& c) {
    const std::string keys = "\n7,15,2027\n3\nfyy1y\n";
    test::FixtureData scratch(test::RELIABILITY_FIXTURE);
    const fs::path file = scratch.path() / fileOf(c.kind);
    test::ChildOptions options;
    options.env["TIDEWATCH_PRINTER"] = (scratch.root() / "printer.txt").string();
    switch (c.damage) {
        case Damage::CONTENT:
            test::writeFile(file.string(), c.content);
            break;
        case Damage::DIRECTORY:
            fs::remove(file);
            fs::create_directories(file / "inner");
            break;
        case Damage::FIFO:
            fs::remove(file);
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
            break;
        case Damage::UNREADABLE:
            chmod(file.c_str(), 0);
            if (geteuid() == 0) {
                // Root reads anything: run as nobody, who owns the rest of the directory.
                chmod(scratch.root().c_str(), 0755);
                for (const auto& e : fs::recursive_directory_iterator(scratch.path()))
                    ASSERT_EQ(lchown(e.path().c_str(), test::NOBODY, test::NOBODY), 0);
                ASSERT_EQ(chown(scratch.path().c_str(), test::NOBODY, test::NOBODY), 0);
                ASSERT_EQ(chown(file.c_str(), 0, 0), 0);
                options.runAsUser = test::NOBODY;
            }
            break;
    }
    const std::string keyFile = (scratch.root() / "keys.txt").string();
    test::writeFile(keyFile, keys);
    chmod(keyFile.c_str(), 0644);
    const auto before = test::snapshotTree(scratch.path());

    const auto run = test::runHeadless(scratch.path().string(), keyFile, options);

    ASSERT_TRUE(run.exited) << "signal " << run.signal << (run.timedOut ? " (timeout)" : "") << "\n"
                            << run.err;
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_EQ(test::joinRows(test::screenRows(run.out)),
              test::joinRows(test::missingFileScreen(c.kind, detailOf(c.kind))));
    EXPECT_EQ(test::snapshotTree(scratch.path()), before);
    EXPECT_FALSE(fs::exists(scratch.root() / "printer.txt"));
}

TEST(DamagedData, FramedScreenOfItsKindStatusOneNothingWritten) {
    for (const auto& c : damageCases()) {
        if (c.damage == Damage::UNREADABLE) continue;
        SCOPED_TRACE(std::string(fileOf(c.kind)) + ", " + c.what);
        expectFramedScreen(c);
    }
}

TEST(DamagedData, UnreadableFileGivesTheFramedScreenToo) {
    if (geteuid() == 0) {
        if (const std::string why = test::whyNobodyCannotRun(); !why.empty())
            GTEST_SKIP() << "running as root, and " << why;
    }
    for (const auto& c : damageCases()) {
        if (c.damage != Damage::UNREADABLE) continue;
        SCOPED_TRACE(std::string(fileOf(c.kind)) + ", " + c.what);
        expectFramedScreen(c);
    }
}

}  // namespace
}  // namespace tw
