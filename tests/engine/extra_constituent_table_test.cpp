#include "engine/extra_constituent_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include "engine/astronomical_arguments.h"
#include "support/file_text.h"

namespace tw {
namespace {

// The argument's rate in degrees an hour besides the hour angle, whose multiple is the species
// (see constituent_table_test.cpp: the node terms add nothing measurable).
double rateOfTerms(const ConstituentRow& row) {
    double rate = 0.0;
    for (const ArgumentTerm& term : row.argument) {
        double perHour = 0.0;
        switch (term.source) {
            case ArgumentSource::S:
                perHour = MOON_MEAN_LONGITUDE.degreesPerDay / 24.0;
                break;
            case ArgumentSource::H:
                perHour = SUN_MEAN_LONGITUDE.degreesPerDay / 24.0;
                break;
            case ArgumentSource::P:
            case ArgumentSource::Q:
                perHour = LUNAR_PERIGEE_LONGITUDE.degreesPerDay / 24.0;
                break;
            case ArgumentSource::P1:
                perHour = SOLAR_PERIGEE_LONGITUDE.degreesPerDay / 24.0;
                break;
            case ArgumentSource::SLOT:
                perHour = rateOfTerms(CONSTITUENT_TABLE[static_cast<size_t>(term.slot - 1)]);
                break;
            default:
                break;
        }
        rate += term.coefficient * perHour;
    }
    return rate;
}

TEST(ExtraConstituentTable, EverySpeedFollowsFromItsArgument) {
    for (const ExtraConstituentRow& r : EXTRA_CONSTITUENT_TABLE) {
        const double derived = 15.0 * r.row.species + rateOfTerms(r.row);
        EXPECT_NEAR(derived, r.speed, 2e-5) << r.row.name;
    }
}

TEST(ExtraConstituentTable, NamesAreTheirOwnAndNoSlots) {
    std::set<std::string> slots;
    for (const ConstituentRow& row : CONSTITUENT_TABLE) slots.insert(row.name);
    std::set<std::string> seen;
    for (size_t r = 0; r < EXTRA_CONSTITUENT_TABLE.size(); ++r) {
        const std::string name = EXTRA_CONSTITUENT_TABLE[r].row.name;
        EXPECT_TRUE(seen.insert(name).second) << name << " names two rows";
        EXPECT_EQ(slots.count(name), 0u) << name << " is a slot's name";
        EXPECT_EQ(extraRowOf(name), static_cast<int>(r));
    }
    EXPECT_EQ(extraRowOf("M2"), -1);
    EXPECT_EQ(extraRowOf(""), -1);
}

// The data import writes the companion files with these names and converts their phases with
// these speeds.
TEST(ExtraConstituentTable, TheImportsRowsAreTheEnginesInTheSameOrder) {
    const std::string source =
        test::readFile(std::string(TIDEWATCH_SOURCE_DIR) + "/tools/data-import/lib/extra-rows.mjs");
    const std::regex entry(R"re(\["([^"]+)", ([0-9.]+), \[)re");
    size_t r = 0;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), entry);
         it != std::sregex_iterator(); ++it, ++r) {
        ASSERT_LT(r, EXTRA_CONSTITUENT_TABLE.size());
        EXPECT_EQ((*it)[1].str(), EXTRA_CONSTITUENT_TABLE[r].row.name);
        EXPECT_EQ(std::strtod((*it)[2].str().c_str(), nullptr), EXTRA_CONSTITUENT_TABLE[r].speed)
            << (*it)[1].str();
    }
    EXPECT_EQ(r, EXTRA_CONSTITUENT_TABLE.size());
}

}  // namespace
}  // namespace tw
