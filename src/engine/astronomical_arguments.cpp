#include "engine/astronomical_arguments.h"

#include <cmath>

// The formulas are Schureman's (Manual of Harmonic Analysis and Prediction of Tides, 1958).
// Constants written double(0.3347f) are single-precision values used in double arithmetic:
// the predictions were made with those 32-bit values, and a double literal would move the
// last bits of every argument.

namespace tw {

namespace {

float toDegrees(float radians) {
    return static_cast<float>(static_cast<double>(radians) / DEG_TO_RAD);
}

double meanLongitudeAt(const MeanLongitude& m, double d) {
    return m.degreesPerDay * d + m.atEpoch;
}

}  // namespace

double reduceAngle360(double x) {
    const double magnitude = std::fabs(x);
    double r = magnitude - std::floor(magnitude / 360.0) * 360.0;
    if (x < 0) r = -r;
    if (r < 0) r += 360.0;
    return r;
}

// The arc cosine through the arc tangent, as the rest of the angle routines are built.
double arcCosine(double x) {
    return HALF_PI - std::atan(x / std::sqrt(std::fabs(1.0 - x * x)));
}

// atan2 written out in single precision: every angle below is held in single, and its quadrant
// rule (x = 0 gives pi/2 or 3 pi/2) is part of the results.
float angleFromComponents(float y, float x) {
    float t = HALF_PI_SINGLE;
    if (x != 0.0f) t = std::atan(std::fabs(y / x));
    if (x < 0.0f) t = static_cast<float>(PI - t);
    if (y < 0.0f) t = -t;
    if (t < 0.0f) t = static_cast<float>(t + TWO_PI);
    return t;
}

AstronomicalArguments computeAstronomicalArguments(int32_t dayCount, QuadrantOfQ quadrant) {
    const double d = dayCount;
    AstronomicalArguments a;
    a.sunMeanLongitude = static_cast<float>(reduceAngle360(meanLongitudeAt(SUN_MEAN_LONGITUDE, d)));
    // p1 moves 1.7 degrees a century: it is used unreduced.
    a.solarPerigeeLongitude = static_cast<float>(meanLongitudeAt(SOLAR_PERIGEE_LONGITUDE, d));
    a.moonMeanLongitude =
        static_cast<float>(reduceAngle360(meanLongitudeAt(MOON_MEAN_LONGITUDE, d)));
    a.lunarPerigeeLongitude =
        static_cast<float>(reduceAngle360(meanLongitudeAt(LUNAR_PERIGEE_LONGITUDE, d)));
    a.lunarNodeLongitude =
        static_cast<float>(reduceAngle360(meanLongitudeAt(LUNAR_NODE_LONGITUDE, d)));
    a.obliquity = meanLongitudeAt(OBLIQUITY, d) * DEG_TO_RAD;
    deriveLunarQuantities(a, quadrant);
    return a;
}

void deriveLunarQuantities(AstronomicalArguments& a, QuadrantOfQ quadrant) {
    const double i = LUNAR_ORBIT_INCLINATION;
    const double w = a.obliquity;
    const double n = a.lunarNodeLongitude;

    // Schureman equation 191: the inclination of the moon's orbit to the equator.
    const double cosI =
        std::cos(i) * std::cos(w) - std::sin(i) * std::sin(w) * std::cos(n * DEG_TO_RAD);
    a.lunarInclination = static_cast<float>(arcCosine(cosI));
    const double I = a.lunarInclination;

    // Schureman equations 192 and 193 (Napier's analogies): the half sum A = (N - xi + nu) / 2
    // and the half difference B = (N - xi - nu) / 2, each up to 180 degrees.
    const double tanHalfN = std::tan(n * DEG_TO_RAD / 2.0);
    const float halfSum =
        toDegrees(angleFromComponents(static_cast<float>(std::cos((w - i) / 2.0) * tanHalfN),
                                      static_cast<float>(std::cos((w + i) / 2.0))));
    const float halfDifference =
        toDegrees(angleFromComponents(static_cast<float>(std::sin((w - i) / 2.0) * tanHalfN),
                                      static_cast<float>(std::sin((w + i) / 2.0))));

    double xi = reduceAngle360(n - halfSum - halfDifference);
    if (n > 180.0) xi -= 360.0;
    a.xi = static_cast<float>(xi);
    a.nu = static_cast<float>(static_cast<double>(halfSum) - halfDifference);

    // Schureman equations 224 (nu' of K1) and 232 (2 nu'' of K2); the constants are the solar
    // parts of the two terms.
    const double nu = static_cast<double>(a.nu) * DEG_TO_RAD;
    const double sinTwoI = std::sin(2.0 * I);
    a.nuPrime = toDegrees(
        angleFromComponents(static_cast<float>(sinTwoI * std::sin(nu)),
                            static_cast<float>(sinTwoI * std::cos(nu) + double(0.3347f))));
    const double sinSquaredI = std::sin(I) * std::sin(I);
    a.twoNuDoublePrime = toDegrees(angleFromComponents(
        static_cast<float>(sinSquaredI * std::sin(2.0 * nu)),
        static_cast<float>(sinSquaredI * std::cos(2.0 * nu) + double(0.0727f))));

    // P = p - xi: the lunar perigee reckoned from the lunar intersection (Schureman's P).
    a.perigeeFromIntersection =
        static_cast<float>((static_cast<double>(a.lunarPerigeeLongitude) - a.xi) * DEG_TO_RAD);
    const double P = a.perigeeFromIntersection;
    // Schureman equation 213: Ra of L2.
    const double tanHalfI = std::tan(I / 2.0);
    const double tanSquared = tanHalfI * tanHalfI;
    a.factorRa = static_cast<float>(std::sqrt(
        1.0 / (1.0 - 12.0 * tanSquared * std::cos(2.0 * P) + 36.0 * tanSquared * tanSquared)));
    // Schureman equation 197: Qa of M1, the form of equation 195 with I at its mean value.
    a.factorQa =
        static_cast<float>(std::sqrt(1.0 / (double(1.435f) * std::cos(2.0 * P) + double(2.31f))));

    // Schureman equation 202: Q of M1.
    float q =
        toDegrees(angleFromComponents(static_cast<float>((5.0 * std::cos(I) - 1.0) * std::tan(P)),
                                      static_cast<float>(7.0 * std::cos(I) + 1.0)));
    // The program's own rule: only the third quadrant of P moves Q; the second keeps the
    // principal value. In P's quadrant, the second moves it too.
    const double pDegrees = P / DEG_TO_RAD;
    const bool moved = quadrant == QuadrantOfQ::P_QUADRANT ? pDegrees >= 90.0 && pDegrees < 270.0
                                                           : pDegrees >= 180.0 && pDegrees < 270.0;
    if (moved) q = q + 180.0f;
    a.angleQ = q;
    // Schureman equation 214: R of L2; 1/6 held in single precision like the other terms.
    a.angleR = toDegrees(angleFromComponents(
        static_cast<float>(std::sin(2.0 * P)),
        static_cast<float>(double(0.16666667f) / tanSquared - std::cos(2.0 * P))));

    a.sinI = static_cast<float>(std::sin(I));
    a.sinTwoI = static_cast<float>(std::sin(2.0 * I));
    a.sinHalfI = static_cast<float>(std::sin(I / 2.0));
}

}  // namespace tw
