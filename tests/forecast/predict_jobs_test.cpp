// predict on several worker threads prints what it prints on one, byte for byte, and fails as
// it does: on the first station in order that fails. A progress line goes to a terminal only.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/command_runs.h"
#include "support/pty_terminal.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Runs the predict command as a child process and compares exit status, output and messages across
// numbers of worker threads. No expected listing is stored: the yardstick is the run with one job,
// or for failures the run of the failing station alone. Further tests cover the listing of the
// whole catalogue, a full disk and the progress line, which needs a pseudo-terminal to appear at
// all.
const std::string BUNDLED = (fs::path(TIDEWATCH_SOURCE_DIR) / "data").string();

using test::withoutStamps;

// The data folder is a parameter because the failure test builds a broken one of its own. It goes
// before the word predict, and the options follow in the order given.
test::ChildResult predict(const std::string& data, std::vector<std::string> options) {
    std::vector<std::string> args = {"--data", data, "predict"};
    args.insert(args.end(), options.begin(), options.end());
    return test::runTidewatch(args);
}

TEST(PredictJobs, ThreadsPrintWhatOneThreadPrints) {
    // A sample of subregions (all of them: make bench-check), each output shape.
    struct Case {
        const char* subregion;
        const char* format;
        const char* start;
        const char* days;
    } cases[] = {
        {"44", "csv", "2027-07-01", "31"},
        {"16", "text", "2031-03-20", "14"},
        {"29", "json", "1999-12-20", "45"},
        {"53", "csv", "2064-10-25", "7"},
        {"31", "ics", "2027-01-01", "3"},
        // Devonport's (slot 7) search runs long this month: the stations after it pass it.
        {"14", "csv", "2027-09-01", "31"},
    };
    for (const Case& c : cases) {
        // Adds the subregion to the message of each check in this pass, as several of them do not
        // print it.
        SCOPED_TRACE(c.subregion);
        const std::vector<std::string> options = {"--subregion", c.subregion, "--station", "all",
                                                  "--start",     c.start,     "--days",    c.days,
                                                  "--format",    c.format,    "--time",    "utc"};
        std::vector<std::string> serial = options;
        serial.insert(serial.end(), {"--jobs", "1"});
        const test::ChildResult one = predict(BUNDLED, serial);
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(one.err, "");
        // The empty string stands for no --jobs option at all, so the program's default is tried
        // as well.
        for (const char* jobs : {"", "3", "16"}) {
            std::vector<std::string> parallel = options;
            if (*jobs) parallel.insert(parallel.end(), {"--jobs", jobs});
            const test::ChildResult many = predict(BUNDLED, parallel);
            ASSERT_EQ(many.status, 0) << many.err;
            EXPECT_EQ(many.err, "") << "no progress line in a file";
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole listings.
            EXPECT_TRUE(withoutStamps(many.out) == withoutStamps(one.out))
                << "--jobs " << (*jobs ? jobs : "default");
        }
    }
}

TEST(PredictJobs, TheWholeCatalogueNamesEachStationsSubregion) {
    const test::ChildResult r =
        predict(BUNDLED, {"--subregion", "all", "--station", "all", "--start", "2027-07-15",
                          "--days", "1", "--format", "csv", "--time", "utc"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string codes;
    size_t stations = 0;
    std::string last;
    // Starts after the header line. The newline that ends the last row puts at on the size of the
    // output, and the loop stops.
    for (size_t at = r.out.find('\n') + 1; at < r.out.size(); at = r.out.find('\n', at) + 1) {
        const size_t first = r.out.find(',', at);
        const size_t second = r.out.find(',', first + 1);
        const size_t third = r.out.find(',', second + 1);
        const std::string station = r.out.substr(first + 1, third - first - 1);  // code,slot
        // Counts changes from one row to the next, so it relies on the rows of a station standing
        // together.
        if (station != last) ++stations;
        last = station;
        const std::string code = station.substr(0, station.find(','));
        // Adds a two-character code only when it differs from the last one added: rows of 11, 11
        // and 12 give "1112". The size is tested first because size() - 2 would wrap round on an
        // empty string.
        if (codes.size() < 2 || codes.substr(codes.size() - 2) != code) codes += code;
    }
    EXPECT_GT(stations, 4000u);
    EXPECT_EQ(codes.substr(0, 4), "1112");  // in subregion order
    EXPECT_NE(codes.find("44"), std::string::npos);

    // A slot number means something only within one subregion, so with all of them it is refused
    // and the message points to --station all.
    const test::ChildResult slot = predict(BUNDLED, {"--subregion", "all", "--station", "3"});
    EXPECT_EQ(slot.status, 2);
    EXPECT_NE(slot.err.find("--station all"), std::string::npos) << slot.err;
    for (const char* bad : {"0", "x", "1025"}) {
        const test::ChildResult jobs =
            predict(BUNDLED, {"--subregion", "44", "--station", "all", "--jobs", bad});
        EXPECT_EQ(jobs.status, 2) << bad;
        EXPECT_NE(jobs.err.find("--jobs"), std::string::npos) << jobs.err;
    }
}

// Output is written as the stations are done, but only once none of them can fail: a failure
// leaves standard output empty and is the one the failing station's own run names, whatever
// the threads and the output.
TEST(PredictJobs, TheFirstStationThatFailsIsReported) {
    test::TempDir tmp;
    const fs::path data = tmp.path() / "data";
    // The broken files go into a copy, so the fixtures shared with other tests stay as they are.
    test::copyTree(fs::path(TIDEWATCH_FIXTURES) / "engine", data);
    // The unnamed stream closes at the end of this statement, so the file is complete before a
    // child process reads it.
    std::ofstream(data / "REFSTA" / "BROKEN.xhc", std::ios::binary) << "2031,-480\r\n0,x\r\n";
    // Of 8 stations, 3 and 6 name constants that are not there or cannot be read, 5 and 7 have
    // an unknown time difference (no water levels then).
    std::ofstream file(data / "SUBSTA" / "SUBREG.44", std::ios::binary);
    // The stations share one position and differ only in the reference and time difference, so 1,
    // 2, 4 and 8 can be predicted and the others fail for the one reason planted in them.
    for (int slot = 1; slot <= 8; ++slot) {
        const char* reference = slot == 3 ? "LOSTONE" : slot == 6 ? "BROKEN" : "GOLDGATE";
        const char* minutes = slot == 5 || slot == 7 ? "1111" : "0";
        file << slot << ",\"Station " << slot << "\"\r\n"
             << reference << ",37,48,-122,28,0\r\n"
             << minutes << ",0,0,100,0\r\n100,0,-8,0\r\n";
    }
    file << "0,\"\"\r\n";
    // The stream lives until the end of the test; without closing it here the child could find a
    // file not yet fully written.
    file.close();
    // Stations 5 and 7 fail only when levels are asked for, so 4,5,6,7,8 as plain csv fails first
    // at 6, but 1,2,4,5,6 with levels at 5. The list 8,7,6 fails at 7, which shows that the order
    // asked counts and not the slot number.
    const struct {
        const char* stations;
        std::vector<std::string> output;
        const char* failing;  // the station whose failure is named
        const char* named;
    } cases[] = {
        {"all", {}, "3", "LOSTONE"},
        {"4,5,6,7,8", {"--format", "csv"}, "6", "BROKEN"},
        {"1,2,4,5,6", {"--levels", "1h", "--format", "json"}, "5", "44/5"},
        {"8,7,6", {"--levels", "1h"}, "7", "44/7"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> options = {"--subregion", "44",     "--start",
                                            "2027-07-15",  "--days", "2"};
        options.insert(options.end(), c.output.begin(), c.output.end());
        // Copied before --station is added, so that each command line carries that option once.
        std::vector<std::string> alone = options;
        options.insert(options.end(), {"--station", c.stations});
        alone.insert(alone.end(), {"--station", c.failing});
        const test::ChildResult own = predict(data.string(), alone);
        EXPECT_EQ(own.status, 2) << c.failing;
        // Without this check, all runs could agree on a wrong message and still pass.
        EXPECT_NE(own.err.find(c.named), std::string::npos) << own.err;
        for (const char* jobs : {"1", "2", "8"}) {
            std::vector<std::string> run = options;
            run.insert(run.end(), {"--jobs", jobs});
            const test::ChildResult many = predict(data.string(), run);
            EXPECT_EQ(many.status, own.status) << c.failing << " --jobs " << jobs;
            // Holds even where earlier stations succeed, as 1 and 2 do in the case of all.
            EXPECT_EQ(many.out, "") << c.failing << " --jobs " << jobs;
            EXPECT_EQ(many.err, own.err) << c.failing << " --jobs " << jobs;
        }
    }
}

TEST(PredictJobs, AFullDiskStopsTheOutputWithAMessage) {
    for (const char* format : {"csv", "json", "text"}) {
        // On Linux each write to /dev/full fails with "No space left on device", so no real disk
        // has to be filled.
        const test::ChildResult r =
            test::runTidewatch({"--data", BUNDLED, "predict", "--subregion", "16", "--station",
                                "all", "--start", "2027-07-01", "--days", "3", "--format", format},
                               {}, {}, "/dev/full");
        EXPECT_EQ(r.status, 1) << format;
        // The whole of standard error is compared, so a message printed twice would fail too.
        EXPECT_EQ(r.err,
                  "tidewatch predict: cannot write to standard output: No space left on device\n")
            << format;
    }
}

TEST(PredictJobs, ProgressLineOnATerminalIsErasedAtTheEnd) {
    test::PtyOptions options;
    options.args = {"--data",    BUNDLED,    "predict", "--subregion", "44",
                    "--station", "all",      "--start", "2027-07-15",  "--days",
                    "1",         "--format", "csv",     "--time",      "utc"};
    test::PtyTerminal terminal(options);
    ASSERT_TRUE(terminal.started());
    ASSERT_TRUE(terminal.waitFor("0 of 226 stations"));
    // The text "226 of 226 stations" is 19 characters long, so the 19 blanks awaited below cover
    // it exactly, and the second carriage return puts the cursor back at the line's start for the
    // output.
    const size_t shown = terminal.output().find("0 of 226 stations");
    // The last count, then as many blanks, before the output.
    ASSERT_TRUE(terminal.waitFor("226 of 226 stations\r" + std::string(19, ' ') + "\r", shown));
    EXPECT_EQ(terminal.wait(), 0);
}

}  // namespace
}  // namespace tw
