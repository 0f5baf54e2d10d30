// predict --graph and --format table: the graph and the listing without the dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/child_process.h"
#include "support/decoded_image.h"
#include "support/file_text.h"
#include "support/fixture_data.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

class PredictGraph : public ::testing::Test {
  protected:
    ChildResult predict(const std::string& stations, std::vector<std::string> extra,
                        const std::string& days = "3") {
        std::vector<std::string> args = {
            "--data",  data.path().string(), "predict", "--subregion", "44", "--station", stations,
            "--start", "2027-07-15",         "--days",  days};
        args.insert(args.end(), extra.begin(), extra.end());
        return runTidewatch(args);
    }
    FixtureData data{"present"};
    TempDir tmp;
};

TEST_F(PredictGraph, TheGraphFileIsThePictureOfKeyGWithoutItsKeyHelp) {
    const std::string file = (tmp.path() / "predict.png").string();
    ChildResult r = predict("1", {"--graph", file});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Test Harbor"), std::string::npos);  // the report still comes

    const std::string shot = (tmp.path() / "screen.png").string();
    ChildResult g =
        runTidewatch({"--data", data.path().string(), "--snapshot", shot},
                     std::string("\n7,15,2027\n3\nfyy1yG"), {{"TIDEWATCH_GRAPHICS", std::nullopt}});
    ASSERT_EQ(g.status, 0) << g.err;
    const DecodedImage fromPredict = decodePngFile(file);
    const DecodedImage fromScreen = decodePngFile(shot);
    EXPECT_EQ(fromPredict.width, 640);
    EXPECT_EQ(fromPredict.height, 480);
    ASSERT_FALSE(fromPredict.empty());
    ASSERT_EQ(fromPredict.rgb.size(), fromScreen.rgb.size());
    // Row 29 of the 16-pixel text grid holds the screen's key help; the file has none.
    bool helpShown = false;
    bool differs = false;
    for (int y = 0; y < fromPredict.height && !differs; ++y) {
        for (int x = 0; x < fromPredict.width && !differs; ++x) {
            if (y >= 28 * 16 && y < 29 * 16) {
                EXPECT_FALSE(fromPredict.lit(x, y)) << x << "," << y;
                helpShown = helpShown || fromScreen.lit(x, y);
            } else if (fromPredict.at(x, y) != fromScreen.at(x, y)) {
                ADD_FAILURE() << "pixel " << x << "," << y;
                differs = true;
            }
        }
    }
    EXPECT_TRUE(helpShown);
}

// The graph always draws three days, whatever the period: a shorter one once left the curve
// short of the right edge, a longer one set the scale from days the graph does not show. Tall
// Harbor's highs stay under 8 ft in the three days and pass it a day later.
TEST_F(PredictGraph, TheGraphIsTheSameThreeDaysWhateverThePeriod) {
    const std::filesystem::path list = data.path() / "SUBSTA" / "SUBREG.44";
    std::string stations = readFile(list.string());
    stations.insert(stations.find("999,END"),
                    "4,Tall Harbor\ntharbor,37,48,-122,28,0\n0,0,0,113,0\n100,0,-8,0\n");
    std::ofstream(list, std::ios::binary | std::ios::trunc) << stations;

    for (const char* station : {"1", "4"}) {
        const auto graph = [&](const std::string& days) {
            const std::string file = (tmp.path() / ("days-" + days + ".png")).string();
            ChildResult r = predict(station, {"--graph", file}, days);
            EXPECT_EQ(r.status, 0) << days << ": " << r.err;
            return readFile(file);
        };
        const std::string threeDays = graph("3");
        ASSERT_FALSE(threeDays.empty());
        for (const char* days : {"1", "2", "4", "31", "366"})
            EXPECT_TRUE(graph(days) == threeDays) << "station " << station << ", --days " << days;
    }
}

TEST_F(PredictGraph, RefusesSeveralStationsMissingDataAndUnwritableFiles) {
    const std::string file = (tmp.path() / "g.png").string();
    const struct {
        std::string stations;
        std::string path;
        std::string message;
        int status;
    } cases[] = {
        {"1,2", file, "--graph draws one station", 2},
        {"all", file, "--graph draws one station", 2},
        {"3", file, "station 44/3 (Dashes Point) has unknown times or heights", 2},
        {"1", (tmp.path() / "missing" / "g.png").string(),
         "cannot write the graph to " + (tmp.path() / "missing" / "g.png").string() +
             ": No such file or directory",
         1},
    };
    for (const auto& c : cases) {
        ChildResult r = predict(c.stations, {"--graph", c.path, "--time", "standard"});
        EXPECT_EQ(r.status, c.status) << c.stations;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << c.stations;
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.stations;
    }
}

TEST_F(PredictGraph, FormatTableIsThePrintoutsListing) {
    ChildResult r = predict("1", {"--format", "table"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"(         (4) San Francisco Bay: Test Harbor

 July 2027                                        All heights are in ft

   Day      Time  Height      Time  Height      Time  Height      Time  Height

   15       4:38   +2.7       9:25   +1.3      16:53   +6.8
   16       0:26   +0.9       5:34   +2.6      10:11   +1.3      17:36   +6.9
   17       1: 3   +0.8       6:18   +2.7      10:57   +1.3      18:13   +7.0
)");
    // Several stations: one listing each, an empty line between them.
    ChildResult two = predict("1,3", {"--format", "table", "--units", "m"});
    ASSERT_EQ(two.status, 0) << two.err;
    EXPECT_NE(two.out.find("All heights are in mtr\n"), std::string::npos);
    size_t second = two.out.find("\n\n         (4) San Francisco Bay: Dashes Point\n");
    EXPECT_NE(second, std::string::npos) << two.out;
    EXPECT_NE(two.out.find("  ---.-", second), std::string::npos);
}

}  // namespace
}  // namespace tw::test
