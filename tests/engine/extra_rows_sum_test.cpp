// The rows beyond the 102 slots in the harmonic sum: read from the companion file only where
// every row is asked for, and summed after the slots as the slots are.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "common/math_constants.h"
#include "engine/extra_constituent_table.h"
#include "engine/harmonic_sum.h"
#include "engine/shared_search.h"
#include "support/built_tables.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

// M2 in the constants file, MA2 and 2MK5 in the companion.
struct StationWithRows {
    test::TempDir dir;
    StationWithRows() {
        std::filesystem::create_directories(dir.path() / "REFSTA");
        std::string constants = "3000,0\r\n";
        for (int k = 1; k <= CONSTITUENT_COUNT; ++k)
            constants += k == 34 ? "2000,300\r\n" : "0,0\r\n";
        std::ofstream(dir.path() / "REFSTA" / "ROWS.xhc") << constants;
        companion("MA2,400,1200\r\n2MK5,150,3000\r\n");
    }
    void companion(const std::string& text) {
        std::ofstream(dir.path() / "REFSTA" / "ROWS.xtc", std::ios::trunc) << text;
    }
};

PredictionRequest requestFor(ConstituentRows rows) {
    PredictionRequest r;
    r.startMonth = 7;
    r.startDay = 15;
    r.startYear = 2027;
    r.numberOfDays = 2;
    r.constituentRows = rows;
    return r;
}

TEST(HarmonicSumExtraRows, EveryRowIsATermOfTheSumAfterTheSlots) {
    StationWithRows station;
    const DataDirectory data(station.dir.path());
    auto state = std::make_unique<EngineState>();
    ASSERT_TRUE(prepareReference(test::builtTables(), requestFor(ConstituentRows::ALL), "ROWS",
                                 data, *state));
    const ActiveConstituents& a = state->active;
    ASSERT_EQ(a.activeCount, 3);
    const int ma2 = extraRowOf("MA2");
    const int mk5 = extraRowOf("2MK5");
    EXPECT_EQ(a.speedPerHour[1], test::builtTables().constituentSpeeds[34]);
    EXPECT_EQ(a.speedPerHour[2], EXTRA_CONSTITUENT_TABLE[ma2].speed * PHASE_UNITS_PER_DEGREE);
    EXPECT_EQ(a.speedPerHour[3], EXTRA_CONSTITUENT_TABLE[mk5].speed * PHASE_UNITS_PER_DEGREE);

    // Each hour of the series against the terms summed in double: within the table's step.
    const ConstituentArguments& args = state->constituents;
    struct Term {
        double feet, argument, lag, speed;
    };
    const Term terms[] = {
        {2.0 * args.nodeFactor[34], args.equilibriumArgument[34], 30.0, 28.9841042},
        {0.4 * args.extraNodeFactor[ma2], args.extraArgument[ma2], 120.0,
         EXTRA_CONSTITUENT_TABLE[ma2].speed},
        {0.15 * args.extraNodeFactor[mk5], args.extraArgument[mk5], 300.0,
         EXTRA_CONSTITUENT_TABLE[mk5].speed},
    };
    for (int h = 0; h <= state->spanHours; ++h) {
        double expected = 3.0;
        for (const Term& t : terms)
            expected += t.feet * std::cos((t.argument - t.lag + t.speed * h) * DEG_TO_RAD);
        ASSERT_NEAR(state->hourlyHeightSeries[h], expected, 2e-3) << "hour " << h;
    }
}

TEST(HarmonicSumExtraRows, TheCompanionIsReadOnlyWhereEveryRowIsAsked) {
    StationWithRows station;
    const DataDirectory data(station.dir.path());
    auto all = std::make_unique<EngineState>();
    auto table = std::make_unique<EngineState>();
    ASSERT_TRUE(prepareReference(test::builtTables(), requestFor(ConstituentRows::ALL), "ROWS",
                                 data, *all));
    ASSERT_TRUE(prepareReference(test::builtTables(), requestFor(ConstituentRows::PROGRAM_TABLE),
                                 "ROWS", data, *table));
    EXPECT_EQ(table->active.activeCount, 1);
    EXPECT_NE(table->hourlyHeightSeries[5], all->hourlyHeightSeries[5]);

    // A damaged companion fails only the run that reads it, and says which file it was.
    station.companion("MA2,400\r\n");
    ReferenceFile failed = ReferenceFile::CONSTANTS;
    EXPECT_FALSE(prepareReference(test::builtTables(), requestFor(ConstituentRows::ALL), "ROWS",
                                  data, *all, &failed));
    EXPECT_EQ(failed, ReferenceFile::EXTRA_CONSTITUENTS);
    EXPECT_TRUE(prepareReference(test::builtTables(), requestFor(ConstituentRows::PROGRAM_TABLE),
                                 "ROWS", data, *table));

    // Without a companion the slots are all the station has.
    std::filesystem::remove(station.dir.path() / "REFSTA" / "ROWS.xtc");
    ASSERT_TRUE(prepareReference(test::builtTables(), requestFor(ConstituentRows::ALL), "ROWS",
                                 data, *all));
    EXPECT_EQ(all->active.activeCount, 1);
    EXPECT_EQ(all->hourlyHeightSeries[5], table->hourlyHeightSeries[5]);
}

}  // namespace
}  // namespace tw
