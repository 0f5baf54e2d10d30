// The terminal and calendar libraries come in modules beside the program: a command never maps
// them, only the program's own place is searched, and a missing module is one clear line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/child_process.h"
#include "support/file_text.h"
#include "support/pty_terminal.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

const std::string BUNDLED = TIDEWATCH_SOURCE_DIR "/data";

// The program copied alone into a directory of its own, without its modules.
class WithoutModules : public ::testing::Test {
  protected:
    void SetUp() override { fs::copy_file(TIDEWATCH_BINARY, program()); }
    std::string program() const { return (tmp.path() / "tidewatch").string(); }
    ChildResult run(const std::vector<std::string>& args, const ChildOptions& options = {}) {
        std::vector<std::string> argv = {program(), "--data", BUNDLED};
        argv.insert(argv.end(), args.begin(), args.end());
        return runChild(argv, options);
    }
    TempDir tmp;
};

const std::vector<std::string> CALENDAR = {"predict", "--subregion", "44",       "--station", "7",
                                           "--start", "2027-07-01",  "--format", "ics"};

bool oneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

TEST_F(WithoutModules, CommandsTablesGraphsAndSnapshotsNeedNone) {
    const std::string png = (tmp.path() / "graph.png").string();
    const ChildResult text = run({"predict", "--subregion", "44", "--station", "7", "--start",
                                  "2027-07-01", "--days", "3", "--graph", png});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Antioch"), std::string::npos);
    EXPECT_EQ(readFile(png).substr(1, 3), "PNG");
    EXPECT_EQ(run({"stations", "--subregion", "44", "--format", "json"}).status, 0);

    const fs::path keys = tmp.path() / "keys";
    std::ofstream(keys) << "\n";
    const std::string snapshot = (tmp.path() / "screen.png").string();
    const ChildResult headless = run({"--keys", keys.string(), "--snapshot", snapshot});
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(readFile(snapshot).substr(1, 3), "PNG");
}

TEST_F(WithoutModules, AMissingModuleIsOneLineAndStatusOne) {
    const ChildResult r = run(CALENDAR);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_EQ(r.err.rfind("tidewatch predict: the module tidewatch-calendar.so is missing", 0), 0u)
        << r.err;

    const ChildResult serve = run({"serve", "--listen", "127.0.0.1:0"});
    EXPECT_EQ(serve.status, 1);
    EXPECT_TRUE(oneLine(serve.err)) << serve.err;
    EXPECT_EQ(serve.err.rfind("tidewatch serve: the module tidewatch-http.so is missing", 0), 0u)
        << serve.err;

    PtyOptions options;
    options.program = program();
    options.args = {"--data", BUNDLED};
    options.env = {{"TERM", "xterm"}};
    PtyTerminal terminal(options);
    ASSERT_TRUE(terminal.started());
    EXPECT_EQ(terminal.wait(), 1);
    EXPECT_EQ(terminal.output().rfind("tidewatch: the module tidewatch-terminal.so is missing", 0),
              0u)
        << terminal.output();
    EXPECT_TRUE(oneLine(terminal.output())) << terminal.output();
}

// cairo and pango come only with a chart or tables, and without their module those are one
// line and status 1, no file written; with it beside the program they are drawn.
TEST_F(WithoutModules, ChartsAndTablesNeedTheDrawingModule) {
    const std::string chart = (tmp.path() / "chart.svg").string();
    const std::vector<std::string> station = {"predict", "--subregion", "44",        "--station",
                                              "7",       "--start",     "2027-07-01"};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = station;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    for (const std::vector<std::string>& args :
         {with({"--chart", chart}), with({"--format", "pdf"})}) {
        const ChildResult r = run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_EQ(r.err.rfind("tidewatch predict: the module tidewatch-drawing.so is missing", 0),
                  0u)
            << r.err;
        EXPECT_FALSE(fs::exists(chart));
    }
    fs::copy_file(fs::path(TIDEWATCH_BUILD_DIR) / "tidewatch-drawing.so",
                  tmp.path() / "tidewatch-drawing.so");
    const ChildResult drawn = run(with({"--chart", chart}));
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(readFile(chart).rfind("<?xml", 0), 0u);
    EXPECT_EQ(run(with({"--format", "pdf"})).out.rfind("%PDF-", 0), 0u);
}

// Each module is loaded under a name of its own: a calendar and a chart in one run, and a server
// that has loaded its own module before them.
TEST(ProgramModules, SeveralModulesLoadInOneRun) {
    TempDir tmp;
    const std::string chart = (tmp.path() / "chart.svg").string();
    const ChildResult r =
        runTidewatch({"--data", BUNDLED, "predict", "--subregion", "44", "--station", "7",
                      "--start", "2027-07-01", "--format", "ics", "--chart", chart});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 15), "BEGIN:VCALENDAR");
    EXPECT_NE(readFile(chart).find("<svg"), std::string::npos);
}

// The working directory and the loader's search path hold the modules here; neither is used.
TEST_F(WithoutModules, ModulesComeOnlyFromBesideTheProgram) {
    const fs::path elsewhere = tmp.path() / "elsewhere";
    fs::create_directories(elsewhere);
    for (const char* module : PROGRAM_MODULES)
        fs::copy_file(fs::path(TIDEWATCH_BUILD_DIR) / module, elsewhere / module);
    ChildOptions options;
    options.workingDirectory = elsewhere.string();
    options.env = {{"LD_LIBRARY_PATH", elsewhere.string()}, {"TIDEWATCH_DATA", elsewhere.string()}};
    EXPECT_EQ(run(CALENDAR, options).status, 1);

    fs::copy_file(elsewhere / "tidewatch-calendar.so", tmp.path() / "tidewatch-calendar.so");
    const ChildResult beside = run(CALENDAR, options);
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_NE(beside.out.find("BEGIN:VCALENDAR"), std::string::npos);
}

TEST_F(WithoutModules, AFileThatIsNoModuleIsRefusedInOneLine) {
    std::ofstream(tmp.path() / "tidewatch-calendar.so") << "not a shared object\n";
    const ChildResult r = run(CALENDAR);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_EQ(r.err.rfind("tidewatch predict: cannot load the module " + tmp.path().string() +
                              "/tidewatch-calendar.so: ",
                          0),
              0u)
        << r.err;
}

// A pipe in the module's place once held the program for ever in the loader's open.
TEST_F(WithoutModules, APipeOrADirectoryInTheModulesPlaceIsRefusedNotWaitedOn) {
    const fs::path place = tmp.path() / "tidewatch-calendar.so";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(mkfifo(place.c_str(), 0644), 0); }},
        {"a directory", [&] { fs::create_directory(place); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(place);
        c.make();
        ChildOptions options;
        options.timeout = std::chrono::seconds(10);
        const ChildResult r = run(CALENDAR, options);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_EQ(r.err, "tidewatch predict: cannot load the module " + place.string() +
                             ": it is not a regular file\n");
    }
}

// A module cut short (a copy that stopped part-way) once mapped pages past its end and the
// program died of SIGBUS at its first touch of them; at any length it is refused in one line.
TEST_F(WithoutModules, AModuleCutShortIsRefusedInOneLine) {
    const auto cutShort = [&](const std::string& module, std::uintmax_t bytes) {
        const fs::path whole = fs::path(TIDEWATCH_BUILD_DIR) / module;
        const fs::path copy = tmp.path() / module;
        fs::remove(copy);
        fs::copy_file(whole, copy);
        fs::resize_file(copy, bytes);
        return "cannot load the module " + copy.string() + ": ";
    };
    const std::uintmax_t calendar =
        fs::file_size(fs::path(TIDEWATCH_BUILD_DIR) / "tidewatch-calendar.so");
    for (const std::uintmax_t bytes : {std::uintmax_t{40}, calendar / 100, calendar * 5 / 100,
                                       calendar * 9 / 100, calendar / 2, calendar - 1}) {
        SCOPED_TRACE(bytes);
        const std::string says = "tidewatch predict: " + cutShort("tidewatch-calendar.so", bytes);
        const ChildResult r = run(CALENDAR);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_EQ(r.err.rfind(says, 0), 0u) << r.err;
    }

    const std::uintmax_t terminal =
        fs::file_size(fs::path(TIDEWATCH_BUILD_DIR) / "tidewatch-terminal.so");
    for (const std::uintmax_t bytes : {std::uintmax_t{3000}, terminal / 2}) {
        SCOPED_TRACE(bytes);
        const std::string says = "tidewatch: " + cutShort("tidewatch-terminal.so", bytes);
        PtyOptions options;
        options.program = program();
        options.args = {"--data", BUNDLED};
        options.env = {{"TERM", "xterm"}};
        PtyTerminal terminal(options);
        ASSERT_TRUE(terminal.started());
        // A module half there may still load and the program wait for keys.
        if (!terminal.waitFor(says)) {
            ADD_FAILURE() << terminal.output();
            continue;
        }
        EXPECT_EQ(terminal.wait(), 1);
        EXPECT_EQ(terminal.output().rfind(says, 0), 0u) << terminal.output();
        EXPECT_TRUE(oneLine(terminal.output())) << terminal.output();
    }
}

}  // namespace
}  // namespace tw::test
