#pragma once
// Mean longitudes and the auxiliary angles and ratios derived from them, at 0h of a day.
#include <cstdint>

#include "engine/engine_state.h"

namespace tw {

constexpr double DEG_TO_RAD = 0.0174532925199433;
constexpr double LUNAR_ORBIT_INCLINATION = 0.08980410850026319;  // radians

// x reduced into [0, 360).
double reduceAngle360(double x);
double arcCosine(double x);
// The angle in [0, 2 pi) whose sine goes with y and cosine with x; single precision throughout.
float angleFromComponents(float y, float x);

AstronomicalArguments computeAstronomicalArguments(int32_t dayCount);

// Everything after the mean longitudes: reads h, p, N and the obliquity from args and fills
// the rest. Split out so that the node-dependent quantities can be examined at any N.
void deriveLunarQuantities(AstronomicalArguments& args);

}  // namespace tw
