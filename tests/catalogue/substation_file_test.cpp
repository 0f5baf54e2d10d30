#include "catalogue/substation_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "support/temp_dir.h"

namespace tw {
namespace {

std::string stationLines(int id, const std::string& name, int timeZone = -8) {
    return std::to_string(id) + "," + name + "\r\nREF" + std::to_string(id) +
           ",37,48,-122,28,0\r\n0,0,0,100,0\r\n100,0," + std::to_string(timeZone) + ",0\r\n";
}

std::string stationsFile(int count, const char* terminator) {
    std::string s;
    for (int i = 1; i <= count; ++i) s += stationLines(i, "Station " + std::to_string(i));
    return s + (terminator ? terminator : "");
}

class SubstationFileTest : public ::testing::Test {
  protected:
    void SetUp() override { std::filesystem::create_directories(dir.path() / "substa"); }
    void write(const std::string& name, const std::string& content) {
        std::ofstream(dir.path() / "substa" / name, std::ios::binary) << content;
    }
    bool load(const std::string& code) {
        return loadSubregionFile(data, subregionFileName(code), *table);
    }
    test::TempDir dir;
    DataDirectory data{dir.path()};
    std::unique_ptr<SubstationTable> table = std::make_unique<SubstationTable>();
};

TEST_F(SubstationFileTest, ReadsEveryFieldOfTheFixture) {
    const DataDirectory fixture(TIDEWATCH_FIXTURES "/engine");
    EXPECT_EQ(subregionFileName("44"), "SUBSTA\\SUBREG.44");
    ASSERT_TRUE(loadSubregionFile(fixture, subregionFileName("44"), *table));
    EXPECT_EQ(listLength(*table), 4);
    const SubstationRecord& first = table->slots[1];
    EXPECT_EQ(first.name, "Golden Gate, Fort Point");
    EXPECT_EQ(first.referenceStation, "GOLDGATE");
    const SubstationRecord& r = table->slots[2];
    EXPECT_EQ(r.id, 2);
    EXPECT_EQ(r.name, "Alameda Point");
    EXPECT_EQ(r.latitudeDegrees, 37);
    EXPECT_EQ(r.latitudeMinutes, 46);
    EXPECT_EQ(r.longitudeDegrees, -122);
    EXPECT_EQ(r.longitudeMinutes, 18);
    EXPECT_EQ(r.highWaterTimeHours, 0);
    EXPECT_EQ(r.highWaterTimeMinutes, 52);
    EXPECT_EQ(r.lowWaterTimeHours, 1);
    EXPECT_EQ(r.lowWaterTimeMinutes, 5);
    EXPECT_EQ(r.highWaterHeightRatio, 112);
    EXPECT_EQ(r.highWaterHeightDifference, 1);
    EXPECT_EQ(r.lowWaterHeightRatio, 100);
    EXPECT_EQ(r.lowWaterHeightDifference, 0);
    EXPECT_EQ(r.timeZone, -8);
    EXPECT_EQ(r.noteLine, 1);
    EXPECT_EQ(table->slots[4].timeZone, 550);
    // The terminating line's number and empty name stay in its slot.
    EXPECT_EQ(table->slots[5].name, "");
}

TEST_F(SubstationFileTest, ListEndsAtTheTerminatingLine) {
    write("SUBREG.11", stationsFile(1, "0,\"\"\r\n"));
    ASSERT_TRUE(load("11"));
    EXPECT_EQ(listLength(*table), 1);
    // A terminating line with a name is listed as one more entry.
    write("SUBREG.12", stationsFile(2, "99,End of list\r\n"));
    ASSERT_TRUE(load("12"));
    EXPECT_EQ(listLength(*table), 3);
    EXPECT_EQ(table->slots[3].id, 99);
    EXPECT_EQ(table->slots[3].referenceStation, "");
}

TEST_F(SubstationFileTest, AtMost299Stations) {
    struct Case {
        int stations;
        const char* terminator;
    } cases[] = {{299, "0,\"\"\r\n"}, {299, nullptr}, {350, "0,\"\"\r\n"}};
    for (const Case& c : cases) {
        write("SUBREG.21", stationsFile(c.stations, c.terminator));
        ASSERT_TRUE(load("21")) << c.stations;
        EXPECT_EQ(listLength(*table), 299) << c.stations;
        EXPECT_EQ(table->slots[299].name, "Station 299");
        EXPECT_EQ(table->slots[300].name, "");
    }
}

TEST_F(SubstationFileTest, EverySlotIsEmptiedBeforeALoad) {
    write("SUBREG.31", stationsFile(40, "0,\"\"\r\n"));
    write("SUBREG.32", stationsFile(3, "7,Last\r\n"));
    ASSERT_TRUE(load("31"));
    ASSERT_EQ(listLength(*table), 40);
    ASSERT_TRUE(load("32"));
    EXPECT_EQ(listLength(*table), 4);
    EXPECT_EQ(table->slots[4].referenceStation, "");  // not the earlier file's line 2
    EXPECT_EQ(table->slots[5].name, "");
    EXPECT_EQ(table->slots[40].name, "");
}

TEST_F(SubstationFileTest, ReadErrorsAndMissingFilesFail) {
    const std::string good = stationLines(1, "One");
    struct Case {
        const char* what;
        std::string content;
    } cases[] = {
        {"no terminating line", good},
        {"ends inside a station", good + "2,Two\r\nREF,1,2\r\n"},
        // Cut in a record's first line, which would otherwise pass for the terminating line.
        {"cut inside a quoted name", good + "2,\"Two Rivers nr H"},
        {"cut inside a name", good + "2,Two Rivers nr H"},
        {"cut before a name's line end", good + "2,\"Two\""},
        {"cut after a name's opening quote", good + "2,\""},
        {"terminating line without its closing quote", good + "0,\"\r\n"},
        {"number beyond 16 bits",
         "1,One\r\nREF,37,48,-122,28,40000\r\n0,0,0,100,0\r\n100,0,-8,0\r\n0,\"\"\r\n"},
        {"text for a number",
         "1,One\r\nREF,north,48,-122,28,0\r\n0,0,0,100,0\r\n100,0,-8,0\r\n0,\"\"\r\n"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        write("SUBREG.41", c.content);
        EXPECT_FALSE(load("41")) << c.what;
    }
    EXPECT_FALSE(load("42"));  // missing
    EXPECT_FALSE(loadSubregionFile(data, "SUBSTA\\..\\SUBREG.41", *table));
}

TEST(SubstationRecord, SignedPairsAndTimeOffsets) {
    struct Pair {
        int major, minor;
        double value;
    } pairs[] = {{0, -30, -0.5}, {-122, 27, -122.45}, {10, 30, 10.5}, {0, 30, 0.5}, {-1, 0, -1.0}};
    for (const Pair& p : pairs) EXPECT_DOUBLE_EQ(signedPairValue(p.major, p.minor), p.value);

    struct Offset {
        int16_t hours, minutes, offset;
    } offsets[] = {{-1, 20, -80},
                   {0, -20, -20},
                   {2, 0, 120},
                   {5, 1111, UNKNOWN_VALUE},
                   {0, 1111, UNKNOWN_VALUE},
                   {-3, 45, -225},
                   {0, 0, 0}};
    for (const Offset& o : offsets)
        EXPECT_EQ(timeOffsetMinutes(o.hours, o.minutes), o.offset) << o.hours << " " << o.minutes;
}

}  // namespace
}  // namespace tw
