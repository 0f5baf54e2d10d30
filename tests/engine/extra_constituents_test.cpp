#include "engine/extra_constituents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/extra_constituent_table.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

TEST(ExtraConstituents, EachLineSetsItsRowAndTheOthersStayZero) {
    ReferenceConstants c;
    ASSERT_TRUE(parseExtraConstituents("3N2,47,1790\r\nMA2,36,0\r\n2MK5,7,3599\r\n", c));
    EXPECT_EQ(c.extraAmplitudeCode[extraRowOf("3N2")], 47);
    EXPECT_EQ(c.extraPhaseLagCode[extraRowOf("3N2")], 1790);
    EXPECT_EQ(c.extraAmplitudeCode[extraRowOf("MA2")], 36);
    EXPECT_EQ(c.extraPhaseLagCode[extraRowOf("2MK5")], 3599);
    int set = 0;
    for (int16_t a : c.extraAmplitudeCode) set += a != 0;
    EXPECT_EQ(set, 3);
    // In any order and layout, as the constants file's items are read.
    ReferenceConstants again;
    ASSERT_TRUE(parseExtraConstituents("2MK5 , 7 , 3599\nMA2,36,0,3N2,47,1790", again));
    EXPECT_EQ(again.extraAmplitudeCode, c.extraAmplitudeCode);
    EXPECT_EQ(again.extraPhaseLagCode, c.extraPhaseLagCode);
}

TEST(ExtraConstituents, DamagedContentFailsAndLeavesTheConstantsAlone) {
    const std::string bad[] = {
        "",                            // a companion with nothing in it
        "\r\n  \r\n",                  // blanks only
        "M2,10,20\r\n",                // a slot's name: the slots are the constants file's
        "XYZ9,10,20\r\n",              // no such row
        "ma2,10,20\r\n",               // names are spelt as the rows spell them
        "MA2,10,20\r\nMA2,11,21\r\n",  // a row given twice
        "MA2,10\r\n",                  // an item missing at the end
        "MA2,10,20,5\r\n",             // one too many: 5 is no name
        "MA2,x,20\r\n",                // text where a number belongs
        "MA2,40000,20\r\n",            // beyond 16 bits
        "MA2,-1,20\r\n",               // a negative amplitude
        "MA2,10,3600\r\n",             // a phase of a whole circle or more
        "MA2,10,-1\r\n",               // a negative phase
        "\"MA2,10,20\r\n",             // an unclosed quote eats the line
    };
    for (const std::string& text : bad) {
        ReferenceConstants c;
        c.extraAmplitudeCode[0] = 99;
        EXPECT_FALSE(parseExtraConstituents(text, c)) << text;
        EXPECT_EQ(c.extraAmplitudeCode[0], 99) << text;
    }
}

TEST(ExtraConstituents, AMissingCompanionIsNoneAndAnUnreadableOneIsDamaged) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "REFSTA" / "AS_DIR.xtc");
    std::ofstream(dir.path() / "REFSTA" / "good.XTC") << "N4,5,100\r\n";
    std::ofstream(dir.path() / "REFSTA" / "BAD.xtc") << "N4,5\r\n";
    std::ofstream(dir.path() / "outside.xtc") << "N4,5,100\r\n";
    const DataDirectory data(dir.path());
    ReferenceConstants c;
    EXPECT_EQ(loadExtraConstituents(data, "GOOD", c), ExtraConstituentsRead::READ);
    EXPECT_EQ(c.extraAmplitudeCode[extraRowOf("N4")], 5);
    EXPECT_EQ(loadExtraConstituents(data, "NOSUCH", c), ExtraConstituentsRead::NONE);
    EXPECT_EQ(loadExtraConstituents(data, "BAD", c), ExtraConstituentsRead::DAMAGED);
    EXPECT_EQ(loadExtraConstituents(data, "AS_DIR", c), ExtraConstituentsRead::DAMAGED);
    for (const char* stem : {"..\\outside", "../outside", "", "a\nb"})
        EXPECT_EQ(loadExtraConstituents(data, stem, c), ExtraConstituentsRead::DAMAGED) << stem;
    EXPECT_EQ(c.extraAmplitudeCode[extraRowOf("N4")], 5);
    EXPECT_EQ(extraConstituentsFileName("SEATTLE"), "REFSTA\\SEATTLE.xtc");
}

// A request lists the directory once; what it lists is what its runs read, in any case.
TEST(ExtraConstituents, ARunReadsTheCompanionsItsListingHolds) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "refsta");
    std::ofstream(dir.path() / "refsta" / "Lower.XTC") << "N4,5,100\r\n";
    std::ofstream(dir.path() / "refsta" / "OTHER.xhc") << "";
    const DataDirectory data(dir.path());
    const CompanionFiles listing(data);
    EXPECT_TRUE(listing.listed("LOWER"));
    EXPECT_TRUE(listing.listed("lower"));
    EXPECT_FALSE(listing.listed("OTHER"));
    ReferenceConstants c;
    EXPECT_EQ(loadExtraConstituents(data, "lower", c, &listing), ExtraConstituentsRead::READ);
    // A file that came after the listing is not the request's.
    std::ofstream(dir.path() / "refsta" / "LATE.xtc") << "N4,5\r\n";
    EXPECT_EQ(loadExtraConstituents(data, "LATE", c, &listing), ExtraConstituentsRead::NONE);
    EXPECT_EQ(loadExtraConstituents(data, "LATE", c), ExtraConstituentsRead::DAMAGED);
    // Without a REFSTA directory nothing is listed.
    test::TempDir empty;
    EXPECT_FALSE(CompanionFiles(DataDirectory(empty.path())).listed("LOWER"));
}

}  // namespace
}  // namespace tw
