// make install: the program finds its data beside itself, and what it writes goes to the
// user's own directory.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/child_process.h"
#include "support/file_text.h"
#include "support/pty_terminal.h"
#include "support/screen_rows.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

std::set<fs::path> filesIn(const fs::path& dir) {
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
}

const char* const START_DATE_QUESTION = "Enter the start date for the prediction (mm,dd,yyyy):";

class Installed : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string command = "cmake --install '" + std::string(TIDEWATCH_BUILD_DIR) +
                                    "' --prefix '" + prefix().string() + "' > '" +
                                    (tmp.path() / "install.log").string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << readFile(tmp.path() / "install.log");
        fs::create_directories(home());
    }
    fs::path prefix() const { return tmp.path() / "prefix"; }
    fs::path home() const { return tmp.path() / "home"; }
    fs::path shared() const { return prefix() / "share" / "tidewatch"; }
    fs::path own() const { return home() / ".local" / "share" / "tidewatch"; }
    std::string program() const { return (prefix() / "bin" / "tidewatch").string(); }
    ChildResult run(const std::vector<std::string>& args,
                    const std::optional<std::string>& keys = {},
                    std::optional<std::string> xdg = std::nullopt) {
        return runProgramAt(program(), args, keys,
                            {{"HOME", home().string()},
                             {"XDG_DATA_HOME", xdg},
                             {"TIDEWATCH_DATA", std::nullopt},
                             {"TIDEWATCH_PRINTER", std::nullopt}});
    }
    // The interactive program on a key script, with HOME as above and no other setting of the
    // user's unless env gives one.
    ChildResult runKeys(const std::string& keys, const EnvironmentChanges& env = {},
                        ChildOptions options = {}) {
        const fs::path keyFile = tmp.path() / "keys.txt";
        writeFile(keyFile, keys);
        options.env = {{"HOME", home().string()},
                       {"XDG_DATA_HOME", std::nullopt},
                       {"TIDEWATCH_DATA", std::nullopt},
                       {"TIDEWATCH_PRINTER", std::nullopt}};
        for (const auto& [name, value] : env) options.env[name] = value;
        return runChild({program(), "--keys", keyFile.string()}, options);
    }
    TempDir tmp;
};

TEST_F(Installed, TheProgramAndTheDataGoWhereThePrefixSays) {
    EXPECT_TRUE(fs::is_regular_file(prefix() / "bin" / "tidewatch"));
    for (const char* file : {"STATIONS.csv", "HISTORY.DAT", "SUBSTA/SUBREG.44", "NOTES.4"})
        EXPECT_TRUE(fs::is_regular_file(prefix() / "share" / "tidewatch" / file)) << file;
    // The README's examples need no --data.
    const ChildResult r = run({"predict", "--name", "key west", "--start", "2027-07-15"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(": Key West\n"), std::string::npos) << r.out;
    EXPECT_EQ(run({"stations", "--near", "37.81,-122.47", "--limit", "1"}).status, 0);
}

TEST_F(Installed, TheProgramFindsItsModulesInLibTidewatch) {
    for (const char* module : PROGRAM_MODULES)
        EXPECT_TRUE(fs::is_regular_file(prefix() / "lib" / "tidewatch" / module)) << module;
    const ChildResult ics =
        run({"predict", "--name", "key west", "--start", "2027-07-15", "--format", "ics"});
    EXPECT_EQ(ics.status, 0) << ics.err;
    EXPECT_EQ(ics.out.rfind("BEGIN:VCALENDAR", 0), 0u) << ics.out;

    PtyOptions options;
    options.program = program();
    options.env = {{"TERM", "xterm-256color"},
                   {"TIDEWATCH_GRAPHICS", "text"},
                   {"HOME", home().string()},
                   {"TIDEWATCH_DATA", std::nullopt}};
    PtyTerminal terminal(options);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitFor("Press <ENTER> to continue.")) << terminal.output();
    terminal.signal(SIGTERM);
    EXPECT_EQ(terminal.wait(), 128 + SIGTERM);
}

TEST_F(Installed, HistoryAndPrintoutLiveInTheUsersOwnDirectory) {
    const fs::path shared = prefix() / "share" / "tidewatch";
    const std::string installedHistory = readFile(shared / "HISTORY.DAT");
    // Station 3 of the remembered subregion chosen from the listing (recorded), predicted,
    // printed.
    const ChildResult r = run({}, std::string("\n7,15,2027\n3\nfyy2s3\nyP"));
    ASSERT_EQ(r.status, 0) << r.err;
    const fs::path own = home() / ".local" / "share" / "tidewatch";
    const std::string history = readFile(own / "HISTORY.DAT");
    EXPECT_EQ(history.substr(history.rfind(',')), ",3\r\n");
    EXPECT_NE(readFile(own / "lpt1.txt").find("All heights are in ft"), std::string::npos);
    EXPECT_EQ(readFile(shared / "HISTORY.DAT"), installedHistory);
    EXPECT_FALSE(fs::exists(shared / "lpt1.txt"));

    // XDG_DATA_HOME names the place; the first run there starts from the installed record.
    const fs::path xdg = tmp.path() / "xdg";
    const ChildResult other = run({}, std::string("\n"), xdg.string());
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(readFile(xdg / "tidewatch" / "HISTORY.DAT"), installedHistory);
}

// A first run on a full disk goes on from the installed record and leaves no file in the user's
// directory to be taken for the user's history; the next run with room makes the copy.
TEST_F(Installed, AFirstRunOnAFullDiskLeavesNoHistoryBehind) {
    const std::string installedHistory = readFile(shared() / "HISTORY.DAT");
    ChildOptions fullDisk;
    fullDisk.fileSizeLimit = 0;
    const ChildResult first = runKeys("\n", {}, fullDisk);
    ASSERT_EQ(first.status, 0) << first.err << first.out;
    EXPECT_NE(first.out.find(START_DATE_QUESTION), std::string::npos) << first.out;
    EXPECT_TRUE(fs::is_empty(own()));
    // The empty file such a run once left is no record either, though no copy fits in its place.
    writeFile(own() / "HISTORY.DAT", "");
    const ChildResult again = runKeys("\n", {}, fullDisk);
    ASSERT_EQ(again.status, 0) << again.err << again.out;
    EXPECT_NE(again.out.find(START_DATE_QUESTION), std::string::npos) << again.out;
    EXPECT_TRUE(fs::is_empty(own()));

    const ChildResult next = runKeys("\n");
    ASSERT_EQ(next.status, 0) << next.err << next.out;
    EXPECT_NE(next.out.find(START_DATE_QUESTION), std::string::npos) << next.out;
    EXPECT_EQ(readFile(own() / "HISTORY.DAT"), installedHistory);
}

// A user's file that no run could have written as its record is no history of the user's: the
// installed record is copied over it. A record is the user's and stays.
TEST_F(Installed, AnEmptyOrDamagedOwnHistoryIsCopiedAgain) {
    const std::string installedHistory = readFile(shared() / "HISTORY.DAT");
    struct Case {
        const char* what;
        std::string content;
        bool kept;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"cut short", "\"4\",\"4\",\"San Fr", false},
        {"without the station's number", "\"4\",\"4\",\"San Francisco (Golden Gate)\",\r\n", false},
        {"not items at all", std::string("\0\xff\x1b[2J\n", 7), false},
        {"the user's own record", "\"4\",\"4\",\"Alameda\",3\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(own());
        writeFile(own() / "HISTORY.DAT", c.content);
        const ChildResult r = runKeys("\n");
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        EXPECT_NE(r.out.find(START_DATE_QUESTION), std::string::npos) << r.out;
        EXPECT_EQ(readFile(own() / "HISTORY.DAT"), c.kept ? c.content : installedHistory);
    }
}

// Without a user directory the program says so in one line and runs on without saving: the
// installed data, which every new user starts from, stays as installed, nothing is written in
// the working directory, and a printout has nowhere to go by default (the table says so).
TEST_F(Installed, WithoutAUserDirectoryNothingIsWritten) {
    const std::set<fs::path> installedFiles = filesIn(shared());
    const std::string installedHistory = readFile(shared() / "HISTORY.DAT");
    struct Case {
        const char* what;
        EnvironmentChanges env;
    };
    const Case cases[] = {
        {"neither HOME nor XDG_DATA_HOME", {{"HOME", std::nullopt}}},
        {"a relative HOME", {{"HOME", "home"}}},
        {"XDG_DATA_HOME a device", {{"XDG_DATA_HOME", "/dev/null"}}},
        {"HOME in /proc", {{"HOME", "/proc/self"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir workingDirectory;
        ChildOptions options;
        options.workingDirectory = workingDirectory.path().string();
        // Station 3 of the remembered subregion chosen from the listing, predicted, printed.
        const ChildResult r = runKeys("\n7,15,2027\n3\nfyy2s3\nyp", c.env, options);
        ASSERT_EQ(r.status, 0) << r.err << r.out;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("tidewatch: no writable user directory", 0), 0u) << r.err;
        const std::vector<std::string> rows = screenRows(r.out);
        EXPECT_EQ(rows[24], "No printer: set TIDEWATCH_PRINTER to a file or a |command") << r.out;
        EXPECT_EQ(filesIn(shared()), installedFiles);
        EXPECT_EQ(readFile(shared() / "HISTORY.DAT"), installedHistory);
        EXPECT_TRUE(fs::is_empty(workingDirectory.path()));
        EXPECT_TRUE(fs::is_empty(home()));
    }
}

// make install as a package: the program stripped, a manual page and a completion made from
// its help texts; make uninstall takes all of it away again.
TEST(InstalledPackage, TheProgramIsStrippedWithItsManualAndCompletionAndUninstallsWhole) {
    TempDir tmp;
    const fs::path prefix = tmp.path() / "pkg";
    const std::string make = "make -s -C '" + std::string(TIDEWATCH_SOURCE_DIR) + "' BUILD='" +
                             std::string(TIDEWATCH_BUILD_DIR) + "' PREFIX='" + prefix.string() +
                             "' ";
    const fs::path log = tmp.path() / "make.log";
    ASSERT_EQ(std::system((make + "install > '" + log.string() + "' 2>&1").c_str()), 0)
        << readFile(log);

    const fs::path program = prefix / "bin" / "tidewatch";
    const std::string binary = readFile(program);
    EXPECT_EQ(binary.find(".debug_info"), std::string::npos) << "not stripped";
    EXPECT_LT(fs::file_size(program), fs::file_size(fs::path(TIDEWATCH_BUILD_DIR) / "tidewatch"));

    // Every option of every command's help stands in the manual.
    const std::string manual = readFile(prefix / "share" / "man" / "man1" / "tidewatch.1");
    ASSERT_EQ(manual.rfind(".TH TIDEWATCH 1", 0), 0u);
    for (const char* command : {"", "predict", "now", "stations", "regions"}) {
        std::vector<std::string> args;
        if (*command) args.push_back(command);
        args.push_back("--help");
        const ChildResult help = runProgramAt(program.string(), args);
        ASSERT_EQ(help.status, 0) << command;
        for (size_t at = help.out.find("\n  --"); at != std::string::npos;
             at = help.out.find("\n  --", at + 1)) {
            const std::string option = help.out.substr(at + 3, help.out.find(' ', at + 3) - at - 3);
            std::string inManual = option;
            for (size_t dash = 0; (dash = inManual.find('-', dash)) != std::string::npos; dash += 2)
                inManual.insert(dash, "\\");
            EXPECT_NE(manual.find("\\fB" + inManual), std::string::npos)
                << command << " " << option;
        }
        if (*command) {
            std::string heading = command;
            for (char& c : heading) c = static_cast<char>(c - 'a' + 'A');
            EXPECT_NE(manual.find(".SH \"" + heading + "\""), std::string::npos) << heading;
        }
    }

    // The completion completes commands and each command's options.
    const fs::path completion = prefix / "share" / "bash-completion" / "completions" / "tidewatch";
    ASSERT_TRUE(fs::exists(completion));
    const auto complete = [&](const std::string& words) {
        const std::string script = "source '" + completion.string() + "'; COMP_WORDS=(" + words +
                                   "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _tidewatch; echo "
                                   "\"${COMPREPLY[*]}\"";
        return runChild({"/bin/bash", "-c", script}).out;
    };
    EXPECT_EQ(complete("tidewatch pre"), "predict\n");
    EXPECT_EQ(complete("tidewatch predict --sta"), "--station-id --station --start\n");
    EXPECT_EQ(complete("tidewatch now --a"), "--at\n");
    EXPECT_EQ(complete("tidewatch predict --format c"), "csv\n");

    ASSERT_EQ(std::system((make + "uninstall > '" + log.string() + "' 2>&1").c_str()), 0)
        << readFile(log);
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(prefix))
        if (!entry.is_directory()) left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << left.front();
    EXPECT_FALSE(fs::exists(prefix / "share" / "tidewatch"));
    EXPECT_FALSE(fs::exists(prefix / "lib" / "tidewatch"));
}

}  // namespace
}  // namespace tw::test
