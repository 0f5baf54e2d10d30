#include "common/program_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace tw {
namespace {

class ProgramTablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fillSubregionNameTable(*t);
        buildProgramTables(*t);
    }
    std::unique_ptr<ProgramTables> t = std::make_unique<ProgramTables>();
};

TEST_F(ProgramTablesTest, CosineTable) {
    EXPECT_EQ(t->cosineTable[0], 0.0);
    EXPECT_EQ(t->cosineTable[1], 1.0);
    EXPECT_EQ(t->cosineTable[1025], std::cos(1024 * 0.00076699039394));
    EXPECT_NEAR(t->cosineTable[1025], std::sqrt(0.5), 1e-11);
    EXPECT_GT(t->cosineTable[2049], 5.0e-12);
    EXPECT_LT(t->cosineTable[2049], 6.5e-12);
    EXPECT_EQ(t->cosineTable[2050], 0.0);
}

TEST_F(ProgramTablesTest, SpeedsInPhaseUnitsPerHour) {
    EXPECT_EQ(t->constituentSpeeds[42], 30.0 * 22.755555556);
    EXPECT_EQ(t->constituentSpeeds[75], 60.0 * 22.755555556);
    EXPECT_EQ(t->constituentSpeeds[1], 0.5443747 * 22.755555556);
    EXPECT_EQ(t->constituentSpeeds[102], 116.9523127 * 22.755555556);
    EXPECT_EQ(t->constituentSpeeds[19], t->constituentSpeeds[32]);
    EXPECT_EQ(t->constituentSpeeds[0], 0.0);
    EXPECT_EQ(t->constituentSpeeds[103], 0.0);
}

TEST_F(ProgramTablesTest, NamesAndMonths) {
    EXPECT_EQ(subregionName(*t, 30), "");
    EXPECT_EQ(subregionName(*t, 18), "");
    EXPECT_EQ(subregionName(*t, 52), "(2) Japan (Inland Sea) ");
    EXPECT_EQ(subregionName(*t, 11), "(1) Africa, West Coast");
    EXPECT_EQ(subregionName(*t, 59), "(9) Burma-South Africa; Indian Ocean Islands");
    for (long outside : {-1L, 61L, 99L, 600L, -100000L}) EXPECT_EQ(subregionName(*t, outside), "");
    int named = 0;
    for (const std::string& n : t->subregionNames) named += !n.empty();
    EXPECT_EQ(named, 39);
    EXPECT_EQ(REGION_LINES[3],
              "(4) West Coast, North and South America (incl coastal Isl. and Hawaii)");

    EXPECT_EQ(t->monthNames[0], "");
    EXPECT_EQ(t->monthNames[1], "January");
    EXPECT_EQ(t->monthNames[12], "December");
    EXPECT_EQ(t->monthLengths[2], 28);
    int total = 0;
    for (int m = 1; m <= 12; ++m) total += t->monthLengths[m];
    EXPECT_EQ(total, 365);
    buildProgramTables(*t);  // a second build leaves February alone too
    EXPECT_EQ(t->monthLengths[2], 28);
}

}  // namespace
}  // namespace tw
