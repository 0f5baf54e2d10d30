// What --chart and --format pdf do with bad input: one line, status 2 for a bad request and 1
// for a write that failed, and never a file half written or an old one lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/command_runs.h"
#include "support/file_text.h"
#include "support/pty_terminal.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

namespace fs = std::filesystem;

bool oneLine(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') == 1 && text.back() == '\n';
}

std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ChartOutput, BadRequestsAreOneLineAndLeaveNoFileBehind) {
    TempDir tmp;
    const std::string chart = (tmp.path() / "chart.png").string();
    // A chart there already stays as it was.
    writeFile(tmp.path() / "old.png", "the chart of yesterday");
    const std::string old = (tmp.path() / "old.png").string();
    const std::vector<std::string> station = {"--subregion", "44",      "--station",
                                              "1",           "--start", "2027-07-15"};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = station;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    const struct {
        std::vector<std::string> args;
        int status;
        const char* mentions;
    } cases[] = {
        {with({"--chart", (tmp.path() / "chart.gif").string()}), 2,
         "is not a .png, .svg or .pdf file name"},
        {with({"--chart", (tmp.path() / "chart").string()}), 2, "is not a .png, .svg or .pdf"},
        {with({"--chart", old, "--days", "32"}), 2, "--chart draws at most 31 days"},
        {with({"--chart", old, "--end", "2027-08-15T00:01"}), 2, "at most 31 days"},
        {{"--subregion", "44", "--station", "1,2", "--start", "2027-07-15", "--chart", old},
         2,
         "--chart draws one station"},
        {{"--subregion", "44", "--station", "3", "--start", "2027-07-15", "--chart", old},
         2,
         "has unknown time or height differences; it has no curve to chart"},
        {with({"--chart", old, "--chart-size", "599x300"}), 2, "is not a size WxH from 600x300"},
        {with({"--chart", old, "--chart-size", "1200"}), 2, "is not a size WxH"},
        {with({"--chart-size", "800x400"}), 2, "--chart-size goes with --chart"},
        {with({"--chart", "-"}), 2, "--chart - needs --chart-format"},
        {with({"--chart-format", "svg"}), 2, "--chart-format goes with --chart"},
        {with({"--chart", old, "--chart-format", "svg"}), 2, "differs from the chart's file name"},
        {with({"--chart", "-", "--chart-format", "gif"}), 2, "must be png, svg or pdf"},
        {with({"--chart", "-", "--chart-format", "png", "--graph", "-"}), 2,
         "cannot both write to standard output"},
        {with({"--paper", "letter"}), 2, "--paper goes with --format pdf"},
        {with({"--format", "pdf", "--paper", "a5"}), 2, "must be a4 or letter"},
        {with({"--format", "pdf", "--mark", "3"}), 2, "--mark has no tables form"},
        {with({"--format", "pdf", "--levels", "10m"}), 2, "--levels has no tables form"},
        {with({"--chart", (tmp.path() / "no such directory" / "chart.png").string()}), 1,
         "cannot write the chart to"},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const ChildResult r = predict(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_EQ(r.err.rfind("tidewatch predict: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"old.png"});
        EXPECT_EQ(readFile(old), "the chart of yesterday");
    }
}

TEST(ChartOutput, AChartReplacesTheOldFileWholeBesideTheReport) {
    TempDir tmp;
    const fs::path chart = tmp.path() / "Chart.PDF";
    writeFile(chart, "the chart of yesterday");
    const ChildResult r = predict({"--subregion", "44", "--station", "1", "--start", "2027-07-15",
                                   "--chart", chart.string(), "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("station_id,", 0), 0u) << r.out;
    EXPECT_EQ(readFile(chart).rfind("%PDF-", 0), 0u);
    EXPECT_EQ(filesIn(tmp.path()), std::vector<std::string>{"Chart.PDF"});
}

// A disk that fills part-way through the tables: the reason in one line, status 1.
TEST(ChartOutput, TablesThatCannotBeWrittenWholeAreStatusOne) {
    TempDir tmp;
    ChildOptions options;
    options.stdoutFile = (tmp.path() / "tables.pdf").string();
    options.fileSizeLimit = 20000;
    const ChildResult r =
        runChild({TIDEWATCH_BINARY, "--data", CLI_FIXTURE, "predict", "--subregion", "44",
                  "--station", "1", "--start", "2027-01-01", "--days", "365", "--format", "pdf"},
                 options);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_EQ(r.err.rfind("tidewatch predict: ", 0), 0u) << r.err;
}

// A PDF's bytes would garble a terminal: they go to a file or a pipe.
TEST(ChartOutput, BinaryOutputIsRefusedOnATerminal) {
    for (const std::vector<std::string>& output :
         {std::vector<std::string>{"--format", "pdf"},
          std::vector<std::string>{"--chart", "-", "--chart-format", "png"}}) {
        PtyOptions options;
        options.args = {"--data",    CLI_FIXTURE, "predict", "--subregion", "44",
                        "--station", "1",         "--start", "2027-07-15"};
        options.args.insert(options.args.end(), output.begin(), output.end());
        PtyTerminal terminal(options);
        ASSERT_TRUE(terminal.started());
        EXPECT_EQ(terminal.wait(), 2);
        EXPECT_NE(terminal.output().find("send standard output to a file"), std::string::npos)
            << terminal.output();
        EXPECT_EQ(terminal.output().find("%PDF"), std::string::npos);
    }
}

}  // namespace
}  // namespace tw::test
