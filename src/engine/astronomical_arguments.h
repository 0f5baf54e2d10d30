#pragma once
// Mean longitudes and the auxiliary angles and ratios derived from them, at 0h of a day.
#include <cstdint>

#include "common/math_constants.h"
#include "common/prediction_request.h"
#include "engine/engine_state.h"

namespace tw {

// One mean longitude: its value at 0h of 31 December 1988 (day count 0) and its rate.
struct MeanLongitude {
    double atEpoch;  // degrees
    double degreesPerDay;
};

// Schureman Table 1, its rates per mean solar day, its epoch moved to the day count's origin.
constexpr MeanLongitude SUN_MEAN_LONGITUDE = {279.64216, 0.98564736};        // h
constexpr MeanLongitude SOLAR_PERIGEE_LONGITUDE = {282.749176, 4.707E-05};   // p1
constexpr MeanLongitude MOON_MEAN_LONGITUDE = {188.967175, 13.17639649};     // s
constexpr MeanLongitude LUNAR_PERIGEE_LONGITUDE = {355.678247, 0.11140359};  // p
constexpr MeanLongitude LUNAR_NODE_LONGITUDE = {337.839251, -0.05295378};    // N, regressing
// Obliquity of the ecliptic, omega: 23 deg 27' 8.26" less 46.8" a century (Schureman Table 1).
constexpr MeanLongitude OBLIQUITY = {23.440722, -3.6E-07};
// Mean inclination of the moon's orbit to the ecliptic, i = 5.1453964 degrees, in radians.
constexpr double LUNAR_ORBIT_INCLINATION = 0.08980410850026319;

// x reduced into [0, 360).
double reduceAngle360(double x);
double arcCosine(double x);
// The angle in [0, 2 pi) whose sine goes with y and cosine with x; single precision throughout.
float angleFromComponents(float y, float x);

AstronomicalArguments computeAstronomicalArguments(int32_t dayCount,
                                                   QuadrantOfQ quadrant = QuadrantOfQ::PROGRAM);

// Everything after the mean longitudes: reads h, p, N and the obliquity from args and fills
// the rest. Split out so that the node-dependent quantities can be examined at any N.
void deriveLunarQuantities(AstronomicalArguments& args,
                           QuadrantOfQ quadrant = QuadrantOfQ::PROGRAM);

}  // namespace tw
