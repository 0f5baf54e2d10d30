#include "engine/astronomical_arguments.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

double degrees(double radians) {
    return radians / DEG_TO_RAD;
}

TEST(AstronomicalArguments, ReduceAngle360) {
    struct Case {
        double x, expected;
    } cases[] = {{-360, 0}, {725, 5}, {-10, 350}, {0, 0}, {359.5, 359.5}, {360, 0}, {-725, 355}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(reduceAngle360(c.x), c.expected) << c.x;
}

TEST(AstronomicalArguments, AngleFromComponentsQuadrants) {
    struct Case {
        float y, x;
        double expected;
    } cases[] = {
        {0, 0, PI / 2}, {1, 0, PI / 2},      {-1, 0, 3 * PI / 2}, {0, -1, PI}, {-1, -1, 5 * PI / 4},
        {1, 1, PI / 4}, {1, -1, 3 * PI / 4}, {-1, 1, 7 * PI / 4}, {0, 1, 0},
    };
    for (const Case& c : cases) {
        const float t = angleFromComponents(c.y, c.x);
        EXPECT_NEAR(t, c.expected, 1e-6) << c.y << "," << c.x;
        EXPECT_GE(t, 0.0f);
        EXPECT_LT(t, static_cast<float>(2 * PI));
    }
}

TEST(AstronomicalArguments, ArcCosine) {
    for (double x : {0.88, 0.9, 0.95, -0.5, 0.0})
        EXPECT_NEAR(arcCosine(x), std::acos(x), 1e-12) << x;
}

TEST(AstronomicalArguments, EpochValues) {
    const AstronomicalArguments a = computeAstronomicalArguments(0);
    EXPECT_EQ(a.sunMeanLongitude, 279.64216f);
    EXPECT_EQ(a.moonMeanLongitude, 188.967175f);
    EXPECT_EQ(a.lunarPerigeeLongitude, 355.678247f);
    EXPECT_EQ(a.lunarNodeLongitude, 337.839251f);
    EXPECT_EQ(a.solarPerigeeLongitude, 282.749176f);
    EXPECT_DOUBLE_EQ(a.obliquity, 23.440722 * DEG_TO_RAD);
}

TEST(AstronomicalArguments, LongitudesStayInRangeForEarlyAndLateDates) {
    for (int32_t d : {-32000, -4000, -1, 0, 1, 365, 14074, 40600}) {
        const AstronomicalArguments a = computeAstronomicalArguments(d);
        for (float v : {a.sunMeanLongitude, a.moonMeanLongitude, a.lunarPerigeeLongitude,
                        a.lunarNodeLongitude, a.nuPrime, a.twoNuDoublePrime, a.angleQ, a.angleR}) {
            EXPECT_GE(v, 0.0f) << d;
            EXPECT_LT(v, 360.0f) << d;
        }
        EXPECT_LT(std::fabs(a.xi), 12.5f) << d;
        EXPECT_LT(std::fabs(a.nu), 13.5f) << d;
    }
    // One day moves the moon about 13.18 degrees, the sun about 0.99.
    const AstronomicalArguments d0 = computeAstronomicalArguments(-1);
    EXPECT_NEAR(d0.moonMeanLongitude, 188.967175 - 13.17639649, 1e-4);
    EXPECT_NEAR(d0.sunMeanLongitude, 279.64216 - 0.98564736, 1e-4);
}

// The node-dependent quantities at a chosen N (obliquity of the epoch).
AstronomicalArguments atNode(float n, float perigee = 100.0f,
                             QuadrantOfQ quadrant = QuadrantOfQ::PROGRAM) {
    AstronomicalArguments a;
    a.obliquity = 23.440722 * DEG_TO_RAD;
    a.lunarNodeLongitude = n;
    a.lunarPerigeeLongitude = perigee;
    deriveLunarQuantities(a, quadrant);
    return a;
}

TEST(AstronomicalArguments, InclinationAndNodeAnglesAcrossTheNodalCycle) {
    const double i = degrees(LUNAR_ORBIT_INCLINATION);
    const double w = 23.440722;
    struct Case {
        float n;
        double inclination, xi, nu, tolerance;
    } cases[] = {
        {0.0f, w + i, 0, 0, 1e-4},
        {180.0f, w - i, 0, 0, 1e-4},
        {90.0f, 24.0, 11.7, 12.8, 0.1},
        {270.0f, 24.0, -11.7, -12.8, 0.1},
    };
    for (const Case& c : cases) {
        const AstronomicalArguments a = atNode(c.n);
        EXPECT_NEAR(degrees(a.lunarInclination), c.inclination, c.tolerance) << c.n;
        EXPECT_NEAR(a.xi, c.xi, c.tolerance) << c.n;
        EXPECT_NEAR(a.nu, c.nu, c.tolerance) << c.n;
    }
    EXPECT_EQ(atNode(0.0f).xi, 0.0f);
    EXPECT_EQ(atNode(0.0f).nu, 0.0f);
    EXPECT_EQ(atNode(180.0f).xi, 0.0f);
    EXPECT_EQ(atNode(180.0f).nu, 0.0f);
    const AstronomicalArguments a = atNode(0.0f);
    EXPECT_FLOAT_EQ(a.sinI, std::sin(a.lunarInclination));
    EXPECT_FLOAT_EQ(a.sinTwoI, std::sin(2.0f * a.lunarInclination));
    EXPECT_FLOAT_EQ(a.sinHalfI, std::sin(a.lunarInclination / 2.0f));
}

TEST(AstronomicalArguments, QuadrantRuleOfQ) {
    // With N = 0, xi = 0 and P is the perigee longitude itself.
    const AstronomicalArguments second = atNode(0.0f, 135.0f);
    EXPECT_GT(second.angleQ, 270.0f);  // P in the second quadrant: Q stays in the fourth
    EXPECT_LT(second.angleQ, 360.0f);
    const AstronomicalArguments third = atNode(0.0f, 225.0f);
    EXPECT_GT(third.angleQ, 180.0f);  // P in the third quadrant: Q moved into the third
    EXPECT_LT(third.angleQ, 270.0f);
    const AstronomicalArguments first = atNode(0.0f, 45.0f);
    EXPECT_GT(first.angleQ, 0.0f);
    EXPECT_LT(first.angleQ, 90.0f);
    // Q follows P: tan Q = (5 cos I - 1) / (7 cos I + 1) tan P.
    const double cosI = std::cos(first.lunarInclination);
    EXPECT_NEAR(std::tan(first.angleQ * DEG_TO_RAD), (5 * cosI - 1) / (7 * cosI + 1), 1e-5);
}

// The command line's rule puts Q in P's quadrant, so that it stays near P all round; the
// program's own is the same but while P is in its second quadrant.
TEST(AstronomicalArguments, QuadrantOfQFollowsPForTheCommandLine) {
    for (float p = 5.0f; p < 360.0f; p += 10.0f) {
        const AstronomicalArguments own = atNode(0.0f, p);
        const AstronomicalArguments follows = atNode(0.0f, p, QuadrantOfQ::P_QUADRANT);
        // Q within a quarter turn of P, measured round the circle.
        const double off = std::fabs(std::remainder(double(follows.angleQ) - p, 360.0));
        EXPECT_LT(off, 30.0) << p;
        if (p > 90.0f && p < 180.0f)
            EXPECT_NEAR(std::fabs(std::remainder(double(follows.angleQ) - own.angleQ, 360.0)),
                        180.0, 1e-3)
                << p;
        else
            EXPECT_EQ(follows.angleQ, own.angleQ) << p;
    }
    // The run's arguments take the request's rule.
    EXPECT_EQ(computeAstronomicalArguments(9000).angleQ,
              computeAstronomicalArguments(9000, QuadrantOfQ::PROGRAM).angleQ);
}

}  // namespace
}  // namespace tw
