// Which outputs sum the rows beyond the 102 slots: every one but the printout's listing and the
// graph, which show what the screens show, and the interactive program itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/fixture_data.h"

namespace tw::test {
namespace {

// A 2MK5 of half a foot and an MA2 of a third: enough to move every high and low.
const char* const ROWS = "MA2,330,1200\r\n2MK5,500,900\r\n";

// Puts the companion beside the reference station files under the same stem, replacing one that is
// there. Binary mode keeps the line ends as given, and the stream closes at the end of the
// statement, so the file is complete before a command reads it.
void writeCompanion(const std::filesystem::path& data, const std::string& stem,
                    const std::string& text) {
    std::ofstream(data / "REFSTA" / (stem + ".xtc"), std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> goldenGate(std::vector<std::string> more) {
    std::vector<std::string> args = {"--subregion", "44",         "--station", "1",
                                     "--start",     "2027-07-15", "--days",    "3"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Runs each output twice, on the default data and on data with the companion. The outputs that sum
// the rows only have to differ, while the others have to be the same byte for byte.
TEST(ConstituentRows, EveryOutputButTheTableAndTheGraphSumsTheExtraRows) {
    FixtureData with("cli");
    writeCompanion(with.path(), "GOLDGATE", ROWS);
    const std::string withRows = with.path().string();
    const std::vector<std::vector<std::string>> summing = {
        {},
        {"--format", "csv"},
        {"--format", "json"},
        {"--levels", "1h", "--format", "csv"},
        {"--mark", "3"},
    };
    for (const auto& more : summing) {
        const ChildResult plain = predict(goldenGate(more));
        const ChildResult rows = predict(goldenGate(more), withRows);
        ASSERT_EQ(plain.status, 0) << plain.err;
        ASSERT_EQ(rows.status, 0) << rows.err;
        EXPECT_NE(rows.out, plain.out) << (more.empty() ? "text" : more.front());
    }
    const std::vector<std::vector<std::string>> slotsOnly = {
        {"--format", "table"},
        {"--graph", "-"},
    };
    for (const auto& more : slotsOnly) {
        const ChildResult plain = predict(goldenGate(more));
        const ChildResult rows = predict(goldenGate(more), withRows);
        ASSERT_EQ(plain.status, 0) << plain.err;
        EXPECT_EQ(rows.status, 0) << rows.err;
        // Comparing inside EXPECT_TRUE makes a failure name the option and not print both outputs,
        // one of which is a binary picture.
        EXPECT_TRUE(rows.out == plain.out) << more.front();
    }
}

TEST(ConstituentRows, ADamagedCompanionStopsOnlyTheOutputsThatReadIt) {
    FixtureData damaged("cli");
    // The row has two fields where the rows above have three, which is enough to make the
    // companion unreadable.
    writeCompanion(damaged.path(), "GOLDGATE", "MA2,330\r\n");
    const std::string data = damaged.path().string();
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, {"--format", "csv"}, {"--format", "ics"}}) {
        const ChildResult r = predict(goldenGate(more), data);
        EXPECT_EQ(r.status, 2) << r.out;
        // An empty output shows that the companion is read before the first line is written, so no
        // heading or partial report is left behind.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "tidewatch predict: cannot read the extra constituents REFSTA/GOLDGATE.xtc of "
                  "station 44/1 (Golden Gate, Fort Point)\n");
    }
    // Every station of the file stops the run before anything is written.
    const ChildResult all = predict(
        {"--subregion", "44", "--station", "all", "--start", "2027-07-15", "--format", "csv"},
        data);
    EXPECT_EQ(all.status, 2);
    EXPECT_EQ(all.out, "");
    const ChildResult table = predict(goldenGate({"--format", "table"}), data);
    EXPECT_EQ(table.status, 0) << table.err;
    // The listing from the damaged data has to equal the one from the default data, so the
    // companion has no effect on it at all.
    EXPECT_TRUE(table.out == predict(goldenGate({"--format", "table"})).out);
}

// Gives the same keys to three copies of the dialog data: without a companion, with a good one and
// with a damaged one. Output and status have to be the same, so even an unreadable companion goes
// unnoticed here.
TEST(ConstituentRows, TheInteractiveProgramKeepsToTheSlots) {
    // The keys answer the prompts in turn: Enter to go on, the start date, 3 days, f for feet, y
    // twice for the two confirmations, station 1, and y to continue with it.
    const std::string keys = "\n7,15,2027\n3\nfyy1y";
    FixtureData plain("dialog");
    FixtureData rows("dialog");
    writeCompanion(rows.path(), "sfgate", ROWS);
    FixtureData damaged("dialog");
    writeCompanion(damaged.path(), "sfgate", "MA2,-1,0\r\n");
    const ChildResult expected = runTidewatch({"--data", plain.path().string()}, keys);
    ASSERT_EQ(expected.status, 0) << expected.err;
    // Shows that the keys led as far as the station; otherwise three runs that stopped early would
    // agree and prove nothing.
    ASSERT_NE(expected.out.find("Alameda"), std::string::npos) << expected.out;
    for (const FixtureData* data : {&rows, &damaged}) {
        const ChildResult r = runTidewatch({"--data", data->path().string()}, keys);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, expected.out);
    }
}

}  // namespace
}  // namespace tw::test
