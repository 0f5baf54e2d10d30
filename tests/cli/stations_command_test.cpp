#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/commands.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

CommandRun runStations(const fs::path& root, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = runStationsCommand(DataDirectory(root), args, out, err);
    return {status, out.str(), err.str()};
}

// Two stations of a hand-made subregion 16: a code page 437 letter (0x8F is Å), a latitude
// of 0°-30' (south), a longitude west of Greenwich.
const char SUBREG_16[] =
    "1,\"\x8Flesund\"\r\n"
    "KV0001,62,28,6,9,0\r\n0,0,0,100,0\r\n100,0,1,1\r\n"
    "2,\"Vardo, north\"\r\n"
    "9414290,0,-30,-122,27,1\r\n5,0,-20,90,3\r\n110,-2,-8,1\r\n"
    "0,\"\"\r\n";

class StationsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(tmp.path() / "SUBSTA");
        std::ofstream(tmp.path() / "SUBSTA" / "SUBREG.16", std::ios::binary) << SUBREG_16;
    }
    test::TempDir tmp;
};

TEST_F(StationsCommandTest, ListsCodeSlotNameReferenceAndPosition) {
    CommandRun r = runStations(tmp.path(), {"--subregion", "16"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "code  slot  name                           reference latitude  longitude\n"
              "  16     1  Ålesund                        KV0001     62°28'N     6°09'E\n"
              "  16     2  Vardo, north                   9414290     0°30'S   122°27'W\n");
}

TEST_F(StationsCommandTest, SearchesNamesWithoutCaseAndReferencesExactly) {
    struct Case {
        const char* text;
        std::vector<int> slots;
    };
    const Case cases[] = {
        {"vardo", {2}},   {"ÅLE", {1}},   {"kv0001", {1}},
        {"9414290", {2}}, {"941429", {}}, {"", {1, 2}},
    };
    for (const Case& c : cases) {
        CommandRun r = runStations(tmp.path(), {"--subregion", "16", "--search", c.text});
        std::vector<int> slots;
        std::istringstream lines(r.out);
        std::string line;
        std::getline(lines, line);  // heading
        while (std::getline(lines, line)) slots.push_back(std::stoi(line.substr(6, 4)));
        EXPECT_EQ(slots, c.slots) << c.text;
        EXPECT_EQ(r.status, c.slots.empty() ? 1 : 0) << c.text;
        if (c.slots.empty()) {
            EXPECT_NE(r.err.find("no station matches"), std::string::npos);
        }
    }
}

TEST_F(StationsCommandTest, RefusesBadOptionsAndUnreadableFiles) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"--subregion", "99"}, 2, "no subregion 99"},
        {{"--subregion", "30"}, 2, "no subregion 30"},
        {{"--subregion", "4"}, 2, "no subregion 4"},
        {{"--subregion", "4a"}, 2, "no subregion 4a"},
        {{"--subregion"}, 2, "--subregion needs a value"},
        {{"--search"}, 2, "--search needs a value"},
        {{"--station", "3"}, 2, "unknown option --station"},
        {{"--subregion", "17"}, 1, "cannot read SUBSTA\\SUBREG.17"},
        {{}, 1, "cannot read SUBSTA\\SUBREG.11"},
    };
    for (const Case& c : cases) {
        CommandRun r = runStations(tmp.path(), c.args);
        EXPECT_EQ(r.status, c.status) << c.message;
        EXPECT_EQ(r.out, "") << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

// The bundled data: every station of STATIONS.csv is listed, and the history file's station
// is found by name where it says.
TEST(StationsCommandBundledData, ListsEveryStationOfTheIndex) {
    fs::path data = fs::path(TIDEWATCH_SOURCE_DIR) / "data";
    CommandRun all = runStations(data, {});
    ASSERT_EQ(all.status, 0) << all.err;
    std::ifstream index(data / "STATIONS.csv");
    std::string line;
    int indexRows = -1;  // heading
    while (std::getline(index, line)) ++indexRows;
    int listed = -1;
    for (char c : all.out) listed += c == '\n';
    EXPECT_EQ(listed, indexRows);

    CommandRun golden = runStations(data, {"--subregion", "44", "--search", "golden gate"});
    ASSERT_EQ(golden.status, 0) << golden.err;
    std::ifstream history(data / "HISTORY.DAT", std::ios::binary);
    std::string record((std::istreambuf_iterator<char>(history)), {});
    std::string slot = record.substr(record.rfind(',') + 1);
    slot = slot.substr(0, slot.find('\r'));
    std::string expected = "  44  " + std::string(4 - slot.size(), ' ') + slot +
                           "  San Francisco (Golden Gate)    9414290";
    EXPECT_NE(golden.out.find(expected), std::string::npos) << golden.out;
}

}  // namespace
}  // namespace tw
