// Where the system lets a command start fewer threads than it asks for (a user's process limit,
// little memory), predict runs on those that did start, on its own thread if none did, and
// prints what one thread prints.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(ThreadLimit, PredictRunsOnTheThreadsThatStarted) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as a user with a process limit";
    if (const std::string why = test::whyNobodyCannotRun(); !why.empty()) GTEST_SKIP() << why;
    // Readable by the user the runs switch to, wherever the source tree lies.
    test::TempDir tmp;
    chmod(tmp.path().c_str(), 0755);
    const fs::path data = tmp.path() / "data";
    test::copyTree(fs::path(TIDEWATCH_SOURCE_DIR) / "data", data);

    // 226 stations: the checks before the output and the runs both ask for several threads.
    const std::vector<std::string> request = {test::binaryForOtherUsers(),
                                              "--data",
                                              data.string(),
                                              "predict",
                                              "--subregion",
                                              "44",
                                              "--station",
                                              "all",
                                              "--start",
                                              "2027-07-15",
                                              "--days",
                                              "2",
                                              "--format",
                                              "csv",
                                              "--sun"};
    struct Case {
        const char* what;
        rlim_t processes;  // the program's own thread among them
        const char* jobs;  // "": one a core
        const char* time;
    } cases[] = {
        {"no thread starts", 1, "8", "utc"},
        {"two of eight start", 3, "8", "utc"},
        // Local time also loads the zone database on a thread of its own.
        {"no thread starts, local time", 1, "8", "local"},
        {"a few start, local time", 4, "", "local"},
    };
    // The leak check at the exit of a sanitized build starts a thread too.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const test::EnvironmentChanges env = {
        {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = request;
        args.insert(args.end(), {"--time", c.time});
        std::vector<std::string> serial = args;
        serial.insert(serial.end(), {"--jobs", "1"});
        if (*c.jobs) args.insert(args.end(), {"--jobs", c.jobs});

        test::ChildOptions unlimited;
        unlimited.env = env;
        const test::ChildResult one = test::runChild(serial, unlimited);
        ASSERT_EQ(one.status, 0) << one.err;

        test::ChildOptions limited = unlimited;
        limited.runAsUser = test::userOfThisProcess();
        limited.processLimit = c.processes;
        const test::ChildResult few = test::runChild(args, limited);
        EXPECT_EQ(few.status, 0) << few.err;
        EXPECT_EQ(few.err, "");
        EXPECT_TRUE(few.out == one.out) << "the output differs from one thread's";
    }
}

}  // namespace
}  // namespace tw
