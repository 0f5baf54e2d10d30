#include "catalogue/vicinity_search.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(DegMinSecToDegrees, MinutesAndSecondsFollowThePoint) {
    struct Case {
        int32_t packed;
        double degrees;
    };
    const Case cases[] = {
        {375000, 37.0 + 50.0 / 60},              // 37.5 is 37 deg 50 min, not 37 deg 30 min
        {-3000, -0.5},                           // -0.30
        {54830, 5.0 + 48.0 / 60 + 30.0 / 3600},  // 5.4830
        {1794800, 179.8},
        {-1223000, -122.5},
        {0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(degMinSecToDegrees(c.packed), c.degrees, 1e-9) << c.packed;
}

TEST(VicinityBox, BoundsAreExclusiveAndTheBoxWidensWithLatitude) {
    struct Case {
        float userLat, userLon, stationLat, stationLon, h;
        bool inside;
        const char* what;
    };
    const Case cases[] = {
        {37.0f, -122.0f, 37.5f, -122.0f, 0.5f, false, "exactly half a degree north"},
        {37.0f, -122.0f, 37.5f, -122.0f, 1.0f, true, "the same in the larger box"},
        {37.0f, -122.0f, 36.6f, -122.0f, 0.5f, true, "inside to the south"},
        {60.0f, 10.0f, 60.0f, 10.99f, 0.5f, true, "at 60 degrees the box reaches 1 degree east"},
        {60.0f, 10.0f, 60.0f, 11.01f, 0.5f, false, "beyond it"},
        {60.0f, 10.0f, 60.0f, 9.01f, 0.5f, true, "and 1 degree west"},
        {0.0f, 179.8f, 0.0f, -179.9f, 0.5f, true, "across the 180th meridian eastwards"},
        {0.0f, -179.8f, 0.0f, 179.9f, 0.5f, true, "across it westwards"},
        {0.0f, 179.8f, 0.0f, -179.0f, 0.5f, false, "too far across it"},
        {0.0f, 170.0f, 0.0f, -179.9f, 1.0f, false, "far from the meridian nothing wraps"},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.5f, true, "the very spot"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inVicinityBox(c.userLat, c.userLon, c.stationLat, c.stationLon, c.h), c.inside)
            << c.what;
}

}  // namespace
}  // namespace tw
