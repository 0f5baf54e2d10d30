// Faults around the one file the program writes and the printer: a history file that cannot be
// replaced and a printer that cannot be written never stop the program or damage a file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "reliability/support/fixture_tree.h"
#include "reliability/support/screens.h"
#include "support/child_process.h"
#include "support/command_runs.h"
#include "support/file_text.h"
#include "support/fixture_data.h"
#include "support/temp_dir.h"
#include "support/traced_child.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Through a listing choice of station 2, which rewrites the history file, its sheet and y:
// ends on the table screen.
const char* const LISTING_CHOICE = "\n7,15,2027\n3\nfyy2s2\ny";

test::ChildResult runKeys(const test::FixtureData& scratch, const std::string& keys,
                          test::ChildOptions options = {}) {
    const std::string keyFile = (scratch.root() / "keys.txt").string();
    test::writeFile(keyFile, keys);
    chmod(keyFile.c_str(), 0644);
    if (!options.env.count("TIDEWATCH_PRINTER"))
        options.env["TIDEWATCH_PRINTER"] = (scratch.root() / "printer.txt").string();
    return test::runHeadless(scratch.path().string(), keyFile, options);
}

TEST(Faults, HistoryInReadOnlyDirectoryKeepsTheOldFileAndGoesOn) {
    // Control: where the directory is writable, the same keys do rewrite the file.
    {
        test::FixtureData scratch(test::RELIABILITY_FIXTURE);
        auto run = runKeys(scratch, LISTING_CHOICE);
        ASSERT_TRUE(run.exited && run.exitStatus == 0) << run.err;
        EXPECT_EQ(test::readFile((scratch.path() / "HISTORY.DAT").string()),
                  "\"1\",\"1\",\"Alameda\",2\r\n");
    }
    test::FixtureData scratch(test::RELIABILITY_FIXTURE);
    test::ChildOptions options;
    chmod(scratch.root().c_str(), 0755);
    chmod(scratch.path().c_str(), 0555);
    if (geteuid() == 0) {
        // Root writes into read-only directories.
        if (const std::string why = test::whyNobodyCannotRun(); !why.empty())
            GTEST_SKIP() << "running as root, and " << why;
        options.runAsUser = test::NOBODY;
    }
    const auto before = test::snapshotTree(scratch.path());

    auto run = runKeys(scratch, LISTING_CHOICE, options);

    ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The prediction went on to its table.
    EXPECT_NE(run.out.find("Alameda"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Can't find"), std::string::npos) << run.out;
    EXPECT_EQ(test::snapshotTree(scratch.path()), before);
}

TEST(Faults, UnwritablePrinterShowsTheTableMessageAndGoesOn) {
    const std::string table = std::string(LISTING_CHOICE);
    test::FixtureData good(test::RELIABILITY_FIXTURE);
    const auto printed = runKeys(good, table + "p");
    ASSERT_TRUE(printed.exited && printed.exitStatus == 0) << printed.err;
    ASSERT_FALSE(test::readFile((good.root() / "printer.txt").string()).empty());
    const auto goodRows = test::screenRows(printed.out);

    struct Destination {
        const char* what;
        std::string path;  // relative to the scratch root unless absolute or a command
    };
    const Destination destinations[] = {
        {"missing directory", "no/such/dir/lpt1.txt"},
        {"a directory", "."},
        {"a full device", "/dev/full"},
        {"a command that reads nothing and fails", "|exit 3"},
        {"a command that cannot run", "|/nonexistent/printer-command"},
    };
    for (const auto& d : destinations) {
        SCOPED_TRACE(d.what);
        test::FixtureData scratch(test::RELIABILITY_FIXTURE);
        std::string dest = d.path;
        if (dest[0] != '/' && dest[0] != '|') dest = (scratch.root() / dest).string();
        test::ChildOptions options;
        options.env["TIDEWATCH_PRINTER"] = dest;
        const auto before = test::snapshotTree(scratch.path());

        const auto run = runKeys(scratch, table + "p", options);
        ASSERT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.err;
        EXPECT_EQ(run.exitStatus, 0);
        auto rows = test::screenRows(run.out);
        EXPECT_EQ(rows[24].rfind("The printout could not be written to", 0), 0u) << run.out;
        rows[24] = goodRows[24];
        EXPECT_EQ(rows, goodRows);

        // The table still answers its keys: X leads to the repeat-run question.
        const auto after = runKeys(scratch, table + "px", options);
        ASSERT_TRUE(after.exited && after.exitStatus == 0) << after.err;
        EXPECT_NE(after.out.find("Do you want to do a repeat run? (y/n)"), std::string::npos)
            << after.out;
        auto now = test::snapshotTree(scratch.path());
        // Only the history file (rewritten by the listing choice) may differ.
        now.erase("HISTORY.DAT");
        auto was = before;
        was.erase("HISTORY.DAT");
        EXPECT_EQ(now, was);
    }
}

// The program is held at its system calls (stops) and killed at chosen ones: between two stops
// it changes nothing on disk, so the kills reach every state of the write whatever the load.
TEST(Faults, KilledAtAnyMomentTheHistoryIsTheOldOrTheNewRecord) {
    if (const std::string why = test::whyTracingIsRefused(); !why.empty())
        GTEST_SKIP() << "the program cannot be held at its system calls: " << why;
    test::FixtureData scratch(test::RELIABILITY_FIXTURE);
    const fs::path history = scratch.path() / "HISTORY.DAT";
    const test::EnvironmentChanges env = {
        {"TIDEWATCH_PRINTER", (scratch.root() / "printer.txt").string()}};
    // Listing choices of stations 2 and 1, each rewriting the file with its record over the
    // other's.
    struct Choice {
        std::string keys, record;
    };
    const Choice choices[] = {{"\n7,15,2027\n3\nfyy2s2\n", "\"1\",\"1\",\"Alameda\",2\r\n"},
                              {"\n7,15,2027\n3\nfyy2s1\n", "\"1\",\"1\",\"Golden Gate\",1\r\n"}};
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(choices[c].record);
        const std::string& old = choices[1 - c].record;
        const std::string& record = choices[c].record;
        const std::string keyFile = (scratch.root() / "keys.txt").string();
        test::writeFile(keyFile, choices[c].keys);
        const auto run = [&](const std::function<bool(long)>& atStop) {
            test::writeFile(history, old);
            return test::runTraced(
                {TIDEWATCH_BINARY, "--data", scratch.path().string(), "--keys", keyFile}, env,
                atStop);
        };
        // A kill must interrupt the run and leave one record or the other.
        const auto expectOldOrNew = [&](const test::TracedResult& killed, const std::string& when) {
            EXPECT_TRUE(killed.killed) << "the run ended before " << when;
            const std::string now = test::readFile(history.string());
            EXPECT_TRUE(now == old || now == record)
                << "after a kill " << when << ": " << testing::PrintToString(now);
            // The temporary file a kill leaves: each run starts from the same directory.
            for (const auto& entry : fs::directory_iterator(scratch.path()))
                if (entry.path().filename().string().rfind(".HISTORY.DAT.", 0) == 0)
                    fs::remove(entry.path());
            return now == record;
        };

        const auto whole = run([](long) { return false; });
        ASSERT_TRUE(whole.exited && whole.exitStatus == 0);
        ASSERT_EQ(test::readFile(history.string()), record);
        // Stops spread over the whole run.
        const long stride = std::max(1L, whole.stops / 16);
        for (long stop = stride; stop < whole.stops - stride; stop += stride)
            expectOldOrNew(
                run([&](long s) { return s == stop; }),
                "at stop " + std::to_string(stop) + " of " + std::to_string(whole.stops));

        // Then every stop from the temporary file's creation until a few after the record is
        // replaced, counted in each run from that creation: the stops before it vary by a call
        // or two.
        const auto entries = [&] {
            const fs::directory_iterator all(scratch.path());
            return std::distance(fs::begin(all), fs::end(all));
        };
        const auto entriesBefore = entries();
        int keptTheOld = 0, afterTheNew = 0;
        for (long k = 0; afterTheNew < 4; ++k) {
            ASSERT_LT(k, 100) << "the record was not replaced";
            long created = 0;
            const auto killed = run([&](long stop) {
                if (created == 0 && entries() > entriesBefore) created = stop;
                return created != 0 && stop == created + k;
            });
            const bool tookTheNew =
                expectOldOrNew(killed, std::to_string(k) + " stops after its creation");
            if (tookTheNew)
                ++afterTheNew;
            else
                ++keptTheOld;
        }
        // Even a kill as the temporary file appears keeps the old record.
        EXPECT_GT(keptTheOld, 0);
    }
}

// The temporaries that writes of name leave in dir.
std::vector<fs::path> temporariesOf(const fs::path& dir, const std::string& name) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("." + name + ".", 0) == 0)
            found.push_back(entry.path());
    return found;
}

// A run killed as it writes leaves its temporary file; the next write of the same file, once
// that is a minute old, clears it: the history of the dialog and the graph of predict.
TEST(Faults, TheTemporaryOfAKilledRunGoesWithTheNextWrite) {
    if (const std::string why = test::whyTracingIsRefused(); !why.empty())
        GTEST_SKIP() << "the program cannot be held at its system calls: " << why;
    test::FixtureData scratch(test::RELIABILITY_FIXTURE);
    const std::string keyFile = (scratch.root() / "keys.txt").string();
    test::writeFile(keyFile, LISTING_CHOICE);
    const auto entries = [&] {
        const fs::directory_iterator all(scratch.path());
        return std::distance(fs::begin(all), fs::end(all));
    };
    const auto entriesBefore = entries();
    const auto killed =
        test::runTraced({TIDEWATCH_BINARY, "--data", scratch.path().string(), "--keys", keyFile},
                        {{"TIDEWATCH_PRINTER", (scratch.root() / "printer.txt").string()}},
                        [&](long) { return entries() > entriesBefore; });
    ASSERT_TRUE(killed.killed);
    const std::vector<fs::path> left = temporariesOf(scratch.path(), "HISTORY.DAT");
    ASSERT_EQ(left.size(), 1u);
    test::makeOlder(left[0], 61);

    const auto run = runKeys(scratch, LISTING_CHOICE);
    ASSERT_TRUE(run.exited && run.exitStatus == 0) << run.err;
    EXPECT_EQ(test::readFile(scratch.path() / "HISTORY.DAT"), "\"1\",\"1\",\"Alameda\",2\r\n");
    EXPECT_EQ(temporariesOf(scratch.path(), "HISTORY.DAT"), std::vector<fs::path>{});

    test::TempDir out;
    test::writeFile(out.path() / ".g.png.Kd7wQ2", "\x89PNG");
    test::makeOlder(out.path() / ".g.png.Kd7wQ2", 61);
    const auto graph = test::predict({"--station-id", "9414290", "--start", "2027-07-15", "--graph",
                                      (out.path() / "g.png").string()});
    ASSERT_EQ(graph.status, 0) << graph.err;
    EXPECT_EQ(test::readFile(out.path() / "g.png").substr(0, 4), "\x89PNG");
    EXPECT_EQ(temporariesOf(out.path(), "g.png"), std::vector<fs::path>{});
}

}  // namespace
}  // namespace tw
