#include "engine/astronomical_arguments.h"

#include <cmath>

namespace tw {

namespace {

constexpr double HALF_PI = 1.5707963267948966;
constexpr float HALF_PI_SINGLE = 1.5707964f;
constexpr double PI = 3.141592653589793;
constexpr double TWO_PI = 6.283185307179586;

float toDegrees(float radians) {
    return static_cast<float>(static_cast<double>(radians) / DEG_TO_RAD);
}

}  // namespace

double reduceAngle360(double x) {
    const double magnitude = std::fabs(x);
    double r = magnitude - std::floor(magnitude / 360.0) * 360.0;
    if (x < 0) r = -r;
    if (r < 0) r += 360.0;
    return r;
}

double arcCosine(double x) {
    return HALF_PI - std::atan(x / std::sqrt(std::fabs(1.0 - x * x)));
}

float angleFromComponents(float y, float x) {
    float t = HALF_PI_SINGLE;
    if (x != 0.0f) t = std::atan(std::fabs(y / x));
    if (x < 0.0f) t = static_cast<float>(PI - t);
    if (y < 0.0f) t = -t;
    if (t < 0.0f) t = static_cast<float>(t + TWO_PI);
    return t;
}

AstronomicalArguments computeAstronomicalArguments(int32_t dayCount) {
    const double d = dayCount;
    AstronomicalArguments a;
    a.sunMeanLongitude = static_cast<float>(reduceAngle360(0.98564736 * d + 279.64216));
    a.solarPerigeeLongitude = static_cast<float>(4.707E-05 * d + 282.749176);
    a.moonMeanLongitude = static_cast<float>(reduceAngle360(13.17639649 * d + 188.967175));
    a.lunarPerigeeLongitude = static_cast<float>(reduceAngle360(0.11140359 * d + 355.678247));
    a.lunarNodeLongitude = static_cast<float>(reduceAngle360(337.839251 - 0.05295378 * d));
    a.obliquity = (23.440722 - 3.6E-07 * d) * DEG_TO_RAD;
    deriveLunarQuantities(a);
    return a;
}

void deriveLunarQuantities(AstronomicalArguments& a) {
    const double i = LUNAR_ORBIT_INCLINATION;
    const double w = a.obliquity;
    const double n = a.lunarNodeLongitude;

    const double cosI =
        std::cos(i) * std::cos(w) - std::sin(i) * std::sin(w) * std::cos(n * DEG_TO_RAD);
    a.lunarInclination = static_cast<float>(arcCosine(cosI));
    const double I = a.lunarInclination;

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

    const double nu = static_cast<double>(a.nu) * DEG_TO_RAD;
    const double sinTwoI = std::sin(2.0 * I);
    a.nuPrime = toDegrees(
        angleFromComponents(static_cast<float>(sinTwoI * std::sin(nu)),
                            static_cast<float>(sinTwoI * std::cos(nu) + double(0.3347f))));
    const double sinSquaredI = std::sin(I) * std::sin(I);
    a.twoNuDoublePrime = toDegrees(angleFromComponents(
        static_cast<float>(sinSquaredI * std::sin(2.0 * nu)),
        static_cast<float>(sinSquaredI * std::cos(2.0 * nu) + double(0.0727f))));

    a.perigeeFromIntersection =
        static_cast<float>((static_cast<double>(a.lunarPerigeeLongitude) - a.xi) * DEG_TO_RAD);
    const double P = a.perigeeFromIntersection;
    const double tanHalfI = std::tan(I / 2.0);
    const double tanSquared = tanHalfI * tanHalfI;
    a.factorRa = static_cast<float>(std::sqrt(
        1.0 / (1.0 - 12.0 * tanSquared * std::cos(2.0 * P) + 36.0 * tanSquared * tanSquared)));
    a.factorQa =
        static_cast<float>(std::sqrt(1.0 / (double(1.435f) * std::cos(2.0 * P) + double(2.31f))));

    float q =
        toDegrees(angleFromComponents(static_cast<float>((5.0 * std::cos(I) - 1.0) * std::tan(P)),
                                      static_cast<float>(7.0 * std::cos(I) + 1.0)));
    // Only the third quadrant of P moves Q; the second keeps the principal value.
    const double pDegrees = P / DEG_TO_RAD;
    if (pDegrees >= 180.0 && pDegrees < 270.0) q = q + 180.0f;
    a.angleQ = q;
    a.angleR = toDegrees(angleFromComponents(
        static_cast<float>(std::sin(2.0 * P)),
        static_cast<float>(double(0.16666667f) / tanSquared - std::cos(2.0 * P))));

    a.sinI = static_cast<float>(std::sin(I));
    a.sinTwoI = static_cast<float>(std::sin(2.0 * I));
    a.sinHalfI = static_cast<float>(std::sin(I / 2.0));
}

}  // namespace tw
