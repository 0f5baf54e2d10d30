#include "engine/constituent_arguments.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/astronomical_arguments.h"

namespace tw {
namespace {

ConstituentArguments atNode(float n) {
    AstronomicalArguments a;
    a.obliquity = 23.440722 * DEG_TO_RAD;
    a.lunarNodeLongitude = n;
    a.lunarPerigeeLongitude = 100.0f;
    a.moonMeanLongitude = 10.0f;
    a.sunMeanLongitude = 200.0f;
    a.solarPerigeeLongitude = 282.75f;
    deriveLunarQuantities(a);
    return computeConstituentArguments(a);
}

double round2(double x) {
    return std::nearbyint(x * 100.0) / 100.0;
}

TEST(ConstituentArguments, PrincipalNodeFactorsAtBothEndsOfTheNodalCycle) {
    struct Case {
        int slot;
        const char* name;
        double atZero, at180;
    } cases[] = {
        {3, "M2", 0.96, 1.04},  {13, "O1", 1.18, 0.81}, {33, "K1", 1.11, 0.88},
        {47, "K2", 1.32, 0.75}, {4, "Mf", 1.45, 0.62},  {1, "Mm", 0.87, 1.13},
    };
    const ConstituentArguments zero = atNode(0.0f);
    const ConstituentArguments half = atNode(180.0f);
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(round2(zero.nodeFactor[c.slot]), c.atZero) << c.name;
        EXPECT_DOUBLE_EQ(round2(half.nodeFactor[c.slot]), c.at180) << c.name;
    }
    EXPECT_DOUBLE_EQ(round2(zero.nodeFactor[2]), 0.93);
}

TEST(ConstituentArguments, CopiesProductsAndTheLateSlot30) {
    for (float n : {0.0f, 77.0f, 180.0f, 300.0f}) {
        const ConstituentArguments c = atNode(n);
        EXPECT_EQ(c.nodeFactor[30], c.nodeFactor[47]) << n;
        EXPECT_EQ(c.nodeFactor[34], c.nodeFactor[3]) << n;
        EXPECT_EQ(c.nodeFactor[18], c.nodeFactor[3] * c.nodeFactor[13]) << n;
        EXPECT_EQ(c.nodeFactor[86], c.nodeFactor[53] * c.nodeFactor[53]) << n;
        EXPECT_EQ(c.nodeFactor[96], c.nodeFactor[2] * c.nodeFactor[2]) << n;
        // Slot 2 is the square of the M2 factor taken from I, close to but not the stored one.
        EXPECT_NEAR(c.nodeFactor[2], c.nodeFactor[3] * c.nodeFactor[3], 1e-6) << n;
        // Slot 41 has its own divisor.
        EXPECT_NEAR(c.nodeFactor[41] * 0.1565, c.nodeFactor[4] * 0.1578, 1e-6) << n;
    }
}

TEST(ConstituentArguments, UnitFactorsAndFixedArguments) {
    for (int32_t d : {-20000, 0, 14074, 40000}) {
        const ConstituentArguments c = computeConstituentArguments(computeAstronomicalArguments(d));
        for (int slot : {10, 11, 12, 27, 28, 29, 31, 42, 43, 44, 45, 49, 68, 75, 88, 98})
            EXPECT_EQ(c.nodeFactor[slot], 1.0f) << "slot " << slot << " day " << d;
        for (int slot : {42, 75, 88, 98}) EXPECT_EQ(c.equilibriumArgument[slot], 0.0f) << slot;
        for (int slot : {31, 49}) EXPECT_EQ(c.equilibriumArgument[slot], 180.0f) << slot;
    }
}

TEST(ConstituentArguments, ArgumentsReducedAndCompoundsFormedBeforeReduction) {
    auto mod360 = [](double x) { return x - std::floor(x / 360.0) * 360.0; };
    auto near = [&](double a, double b) {
        const double diff = std::fabs(mod360(a) - mod360(b));
        return std::min(diff, 360.0 - diff) < 2e-3;
    };
    for (int32_t d = -3000; d <= 40000; d += 997) {
        const AstronomicalArguments a = computeAstronomicalArguments(d);
        const ConstituentArguments c = computeConstituentArguments(a);
        const auto& V = c.equilibriumArgument;
        for (int slot = 1; slot <= 102; ++slot) {
            ASSERT_GE(V[slot], 0.0f) << slot << " day " << d;
            ASSERT_LT(V[slot], 360.0f) << slot << " day " << d;
        }
        EXPECT_TRUE(near(
            V[34], -2.0 * a.moonMeanLongitude + 2.0 * a.sunMeanLongitude + 2.0 * a.xi - 2.0 * a.nu))
            << d;
        EXPECT_TRUE(near(V[47], 2.0 * a.sunMeanLongitude - a.twoNuDoublePrime)) << d;
        EXPECT_TRUE(near(V[30], 3.0 * a.sunMeanLongitude + 90.0 - a.twoNuDoublePrime)) << d;
        EXPECT_TRUE(near(V[51], -V[34])) << d;
        EXPECT_TRUE(near(V[63], 2.0 * V[34])) << d;
        EXPECT_TRUE(near(V[85], 3.0 * V[34])) << d;
        EXPECT_TRUE(near(V[96], 4.0 * V[34])) << d;
        EXPECT_TRUE(near(V[86], 3.0 * V[34] - V[35])) << d;
        EXPECT_TRUE(near(V[101], 3.0 * V[34] + V[35])) << d;
        EXPECT_TRUE(near(V[91], V[34] + V[47] + V[35])) << d;
    }
}

}  // namespace
}  // namespace tw
