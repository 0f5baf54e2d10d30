// The command line as a user meets it: help for each command, the forms of options, and one
// line on standard error with status 2 for every bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/command_runs.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

TEST(CommandLine, HelpForEachCommandShowsEveryOptionItsDefaultAndAnExample) {
    const struct {
        std::vector<std::string> args;
        std::vector<const char*> shows;
    } cases[] = {
        {{"predict", "--help"},
         {"Usage: tidewatch predict",
          "--station-id ID",
          "--name TEXT",
          "--near LAT,LON",
          "--subregion CODE",
          "--station ID|a,b,c|all",
          "--start TIME",
          "(default: today)",
          "--days N",
          "(default: 1)",
          "--hours N",
          "--end TIME",
          "period-independent",
          "--time local|standard|utc",
          "default local",
          "--units auto|ft|m",
          "auto (default)",
          "--datum NAME",
          "its chart datum",
          "--levels STEP",
          "--format text|csv|json|table|ics",
          "default text",
          "--graph FILE.png|-",
          "--chart FILE|-",
          "--chart-format png|svg|pdf",
          "--chart-size WxH",
          "--paper a4|letter",
          "--format text|csv|json|table|ics|pdf",
          "--data DIR",
          "Examples:",
          "tidewatch predict --near 37.81,-122.47 --days 7",
          "subordinate",
          "Exit status"}},
        {{"stations", "--help"},
         {"Usage: tidewatch stations", "--subregion CODE", "--search TEXT", "--near LAT,LON",
          "--limit N", "(with --near: 10)", "--format text|csv|json", "Examples:"}},
        {{"help", "predict"}, {"Usage: tidewatch predict", "--levels STEP"}},
        {{"help"}, {"Usage: tidewatch", "predict", "stations", "--keys FILE", "Exit status"}},
        {{"--help"}, {"--snapshot PNG", "--version"}},
        {{"--version"}, {"tidewatch 1."}},
    };
    for (const auto& c : cases) {
        const ChildResult r = runTidewatch(c.args);
        EXPECT_EQ(r.status, 0) << c.args.front();
        EXPECT_EQ(r.err, "");
        for (const char* text : c.shows)
            EXPECT_NE(r.out.find(text), std::string::npos) << c.args.front() << ": " << text;
    }
}

// Help, the version and the last screen of a scripted run are output like any other: a full
// disk or a closed standard output is a message and status 1, never a silent success.
TEST(CommandLine, LostHelpVersionAndScreenDumpAreStatus1) {
    TempDir dir;
    copyTree(TIDEWATCH_FIXTURES "/dialog", dir.path() / "data");
    const std::string keys = (dir.path() / "keys.txt").string();
    std::ofstream(keys) << "\n";
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"help"},
        {"help", "stations"},
        {"predict", "--help"},
        {"stations", "--help"},
        {"--version"},
        {"--data", (dir.path() / "data").string(), "--keys", keys},
    };
    for (const auto& args : runs) {
        SCOPED_TRACE(testing::PrintToString(args));
        ASSERT_EQ(runTidewatch(args).status, 0);
        const ChildResult full = runTidewatch(args, {}, {}, "/dev/full");
        EXPECT_EQ(full.status, 1);
        EXPECT_NE(full.err.find("cannot write to standard output: No space left on device\n"),
                  std::string::npos)
            << full.err;
        std::vector<std::string> closed = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >&-",
                                           TIDEWATCH_BINARY};
        closed.insert(closed.end(), args.begin(), args.end());
        const ChildResult none = runChild(closed);
        EXPECT_EQ(none.status, 1);
        EXPECT_NE(none.err.find("cannot write to standard output: Bad file descriptor\n"),
                  std::string::npos)
            << none.err;
    }
}

TEST(CommandLine, OptionsTakeEitherFormAndDataGoesBeforeOrAfterTheCommand) {
    const std::string expected =
        predict({"--station-id", "9414290", "--start", "2027-07-15", "--format", "csv"}).out;
    ASSERT_FALSE(expected.empty());
    const std::vector<std::vector<std::string>> forms = {
        {"predict", "--data", CLI_FIXTURE, "--station-id=9414290", "--start=2027-07-15",
         "--format=csv"},
        {"predict", "--station-id", "9414290", "--start", "2027-07-15", "--format", "csv",
         "--data=" + CLI_FIXTURE},
    };
    for (const auto& args : forms) {
        const ChildResult r = runTidewatch(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected);
    }
    const ChildResult env = runTidewatch(
        {"predict", "--station-id", "9414290", "--start", "2027-07-15", "--format", "csv"}, {},
        {{"TIDEWATCH_DATA", CLI_FIXTURE}});
    EXPECT_EQ(env.out, expected);
}

TEST(CommandLine, EveryBadInputIsOneLineOnStandardErrorAndStatus2) {
    TempDir dir;
    copyTree(CLI_FIXTURE, dir.path());
    // A station whose constants are missing, one whose stem climbs out, a file cut short.
    std::ofstream(dir.path() / "SUBSTA" / "SUBREG.46", std::ios::binary)
        << "1,Nowhere\r\nMISSING,1,0,1,0,0\r\n0,0,0,100,0\r\n100,0,0,0\r\n"
           "2,Sneaky\r\n..\\..\\etc,1,0,1,0,0\r\n0,0,0,100,0\r\n100,0,0,0\r\n0,\"\"\r\n";
    std::ofstream(dir.path() / "SUBSTA" / "SUBREG.47", std::ios::binary) << "1,Broken\r\nREF,1\r\n";
    const std::string data = dir.path().string();
    const std::vector<std::string> ok = {"--subregion", "44",      "--station",
                                         "1",           "--start", "2027-07-15"};
    auto replace = [&](const std::string& option, const std::string& value) {
        std::vector<std::string> args = ok;
        for (size_t i = 0; i < args.size(); i += 2)
            if (args[i] == option) args[i + 1] = value;
        return args;
    };
    auto plus = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = ok;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {replace("--subregion", "99"), "unknown subregion"},
        {replace("--subregion", "40"), "unknown subregion"},
        {replace("--subregion", "4"), "unknown subregion"},
        {replace("--subregion", "../44"), "unknown subregion"},
        {replace("--subregion", "48"), "station file SUBSTA/SUBREG.48"},  // named, no file
        {replace("--subregion", "47"), "station file SUBSTA/SUBREG.47"},  // ends early
        {replace("--station", "0"), "unknown station"},
        {replace("--station", "9"),
         "unknown station '9' in subregion 44 (it lists stations 1 to 8)"},
        {replace("--station", "1,,2"), "unknown station"},
        {replace("--station", "two"), "unknown station"},
        {replace("--station", "-1"), "unknown station"},
        {replace("--start", "2027-02-29"), "not a real date"},
        {replace("--start", "2027-04-31"), "not a real date"},
        {replace("--start", "2027-13-01"), "not a date"},
        {replace("--start", "2027-7-15"), "not a date"},
        {replace("--start", "15.07.2027"), "not a date"},
        {replace("--start", "someday"), "now, today, tomorrow or yesterday"},
        {replace("--start", "2027-07-15T24:00"), "YYYY-MM-DDTHH:MM"},
        {replace("--start", "2027-07-15T06:00+15:00"), "offset"},
        {replace("--start", "2027-07-15T06:00PDT"), "offset"},
        {replace("--start", "1900-12-31"), "1901 to 2099"},
        {replace("--start", "2100-01-01"), "1901 to 2099"},
        {plus({"--days", "0"}), "--days"},
        {plus({"--days", "367"}), "--days"},
        {plus({"--days", "3x"}), "--days"},
        {plus({"--end", "2027-07-14"}), "before the start"},
        {plus({"--end", "2027-07-14T23:00"}), "not after the start"},
        {plus({"--hours", "0"}), "--hours"},
        {plus({"--hours", "8785"}), "--hours"},
        {plus({"--hours", "6", "--days", "1"}), "not more than one"},
        {plus({"--end", "2028-07-15T00:01"}), "longer than 366 days"},
        {plus({"--units", "yd"}), "--units"},
        {plus({"--format", "xml"}), "--format"},
        {plus({"--time", "summer"}), "local, standard or utc"},
        {plus({"--time", "local", "--format", "table"}), "standard time"},
        {plus({"--days"}), "--days needs a value"},
        {plus({"--colour", "red"}), "unknown argument --colour"},
        {plus({"--days", "2", "--days", "3"}), "given more than once"},
        {plus({"--graph", "out.gif"}), "not a .png file name"},
        {plus({"--keys", "k.txt"}), "--keys is for the interactive program"},
        {{"--subregion", "44"}, "--subregion needs --station"},
        {{"--subregion", "44", "--station", ""}, "--station needs a slot"},
        {{"--station", ""}, "--station needs a slot"},
        {{"--station-id", ""}, "--station-id needs a station id"},
        {{"--station-id", "  "}, "--station-id needs a station id"},
        {{"--station", "1"}, "--station needs --subregion"},
        {{}, "name the station one way"},
        {{"--name", "key west", "--near", "0,0"}, "name the station one way"},
        {{"--near", "91,0"}, "latitudes run from -90"},
        {{"--near", "north"}, "is not a position"},
        {{"--name", ""}, "--name needs a station name"},
        {{"--name", "atlantis"}, "no station is named like \"atlantis\""},
        {{"--station-id", "noaa/0000000"}, "no station has the id noaa/0000000"},
        {{"--name", "bad zone"}, "Mars/Olympus"},
        {{"--subregion", "44", "--station", "1,2", "--graph", "g.png"}, "--graph draws one"},
        {{"--subregion", "44", "--station", "3", "--graph", "-"}, "unknown times or heights"},
        {{"--subregion", "46", "--station", "1", "--start", "2027-07-15"}, "REFSTA/MISSING.xhc"},
        {{"--subregion", "46", "--station", "2", "--start", "2027-07-15"}, "harmonic constants"},
        {{"--subregion", "46", "--station", "all", "--start", "2027-07-15"}, "harmonic constants"},
    };
    for (const Case& c : cases) {
        // Damaged files stop a search of the whole catalogue too; only the cases that name
        // their subregion get them.
        const bool named = !c.args.empty() && c.args[0] == "--subregion";
        const ChildResult r = predict(c.args, named ? data : CLI_FIXTURE);
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        EXPECT_EQ(r.out, "") << joined;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << joined << ": " << r.err;
        EXPECT_EQ(r.err.rfind("tidewatch predict: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << joined << ": " << r.err;
    }
    const struct {
        std::vector<std::string> args;
        const char* mentions;
    } stationCases[] = {
        {{"--subregion", "99"}, "unknown subregion"},
        {{"--subregion", "47"}, "SUBSTA/SUBREG.47"},
        {{"--near", "0"}, "is not a position"},
        {{"--limit", "0"}, "--limit"},
        {{"--format", "ics"}, "--format"},
        {{"--station", "3"}, "unknown argument --station"},
        {{"--search", "atlantis"}, "no station matches \"atlantis\""},
    };
    for (const auto& c : stationCases) {
        const bool named = !c.args.empty() && c.args[0] == "--subregion";
        const ChildResult r = stations(c.args, named ? data : CLI_FIXTURE);
        EXPECT_EQ(r.status, 2) << c.mentions;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err.rfind("tidewatch stations: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    }
}

TEST(CommandLine, AMissingDataDirectorySaysHowToPointAtOne) {
    for (const char* command : {"predict", "stations"}) {
        const std::string c = command;
        const ChildResult r = runTidewatch(
            {"--data", "/nonexistent/tides", command, c == "predict" ? "--name" : "--search", "x"});
        const ChildResult s = runTidewatch(
            {command, "--data", "/nonexistent/tides", c == "predict" ? "--name" : "--search", "x"});
        for (const ChildResult& x : {r, s}) {
            EXPECT_EQ(x.status, 2) << command;
            EXPECT_NE(x.err.find("data directory /nonexistent/tides not found; give one with "
                                 "--data DIR or TIDEWATCH_DATA"),
                      std::string::npos)
                << x.err;
        }
    }
}

}  // namespace
}  // namespace tw::test
