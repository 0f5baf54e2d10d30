#include "engine/constituent_arguments.h"

#include <cmath>

#include "common/math_constants.h"
#include "engine/astronomical_arguments.h"
#include "engine/constituent_table.h"
#include "engine/extra_constituent_table.h"

// Node factors after Schureman (Manual of Harmonic Analysis and Prediction of Tides, 1958): each
// principal factor is its coefficient's value divided by the coefficient's mean over the nodal
// cycle. The constants are single-precision values used in double, written double(0.5021f):
// the predictions were made with those 32-bit values.

namespace tw {

namespace {

// The principal factors that the table's formulas name, from the inclination and nu.
struct PrincipalFactors {
    double sinSquaredI;
    double cosHalfI;
    double nuRadians;
};

float principalFactor(NodeFormula formula, const AstronomicalArguments& a,
                      const PrincipalFactors& p) {
    const double sinI = a.sinI;
    const double sinTwoI = a.sinTwoI;
    const double sinHalfI = a.sinHalfI;
    const double cos2 = p.cosHalfI * p.cosHalfI;
    const double cos4 = cos2 * cos2;
    switch (formula) {
        case NodeFormula::MM:  // Schureman equations 73, 65
            return static_cast<float>((double(0.6666667f) - p.sinSquaredI) / double(0.5021f));
        case NodeFormula::MSM: {  // equation 78 squared
            const double m2 = cos4 / double(0.9154f);
            return static_cast<float>(m2 * m2);
        }
        case NodeFormula::MF:  // equations 74, 66
            return static_cast<float>(p.sinSquaredI / double(0.1578f));
        case NodeFormula::O1:  // equations 75, 67
            return static_cast<float>(cos2 * sinI / double(0.38f));
        case NodeFormula::J1:  // equations 76, 68
            return static_cast<float>(sinTwoI / double(0.7214f));
        case NodeFormula::OO1:  // equations 77, 69
            return static_cast<float>(sinI * sinHalfI * sinHalfI / double(0.0164f));
        case NodeFormula::K1:  // equation 227
            return static_cast<float>(std::sqrt(double(0.8965f) * sinTwoI * sinTwoI +
                                                double(0.6001f) * sinTwoI * std::cos(p.nuRadians) +
                                                double(0.1006f)));
        case NodeFormula::M2:  // equations 78, 70
            return static_cast<float>(cos4 / double(0.9154f));
        case NodeFormula::K2:  // equation 235
            return static_cast<float>(std::sqrt(
                double(19.0444f) * p.sinSquaredI * p.sinSquaredI +
                double(2.7702f) * p.sinSquaredI * std::cos(2.0 * p.nuRadians) + double(0.0981f)));
        case NodeFormula::M3:  // equation 149
            return static_cast<float>(cos4 * cos2 / double(0.8758f));
        case NodeFormula::SLOT_41:  // equations 79, 71
            return static_cast<float>(p.sinSquaredI / double(0.1565f));
        default:
            return 1.0f;
    }
}

float nodeFactor(const ConstituentRow& row, const AstronomicalArguments& a,
                 const PrincipalFactors& p, const ConstituentArguments& out) {
    const auto stored = [&](int slot) { return out.nodeFactor[static_cast<size_t>(slot)]; };
    switch (row.factor) {
        case NodeFormula::ONE:
            return 1.0f;
        case NodeFormula::COPY:
            return stored(row.factorSlotA);
        case NodeFormula::PRODUCT:  // a compound's factor: the product of its members'
            return stored(row.factorSlotA) * stored(row.factorSlotB);
        case NodeFormula::L2:  // equation 215
            return stored(row.factorSlotA) / a.factorRa;
        case NodeFormula::M1:  // equation 206
            return stored(row.factorSlotA) / a.factorQa;
        default:
            return principalFactor(row.factor, a, p);
    }
}

double sourceValue(ArgumentSource source, const AstronomicalArguments& a) {
    switch (source) {
        case ArgumentSource::S:
            return a.moonMeanLongitude;
        case ArgumentSource::H:
            return a.sunMeanLongitude;
        case ArgumentSource::P:
            return a.lunarPerigeeLongitude;
        case ArgumentSource::P1:
            return a.solarPerigeeLongitude;
        case ArgumentSource::XI:
            return a.xi;
        case ArgumentSource::NU:
            return a.nu;
        case ArgumentSource::NU_PRIME:
            return a.nuPrime;
        case ArgumentSource::TWO_NU_DOUBLE_PRIME:
            return a.twoNuDoublePrime;
        case ArgumentSource::Q:
            return a.angleQ;
        case ArgumentSource::R:
            return a.angleR;
        default:
            return 1.0;
    }
}

float equilibriumArgument(const ConstituentRow& row, const AstronomicalArguments& a,
                          const ConstituentArguments& out) {
    double sum = 0.0;
    for (const ArgumentTerm& term : row.argument) {
        if (term.source == ArgumentSource::NONE) break;
        double value = 1.0;
        if (term.source == ArgumentSource::SLOT)
            value = out.equilibriumArgument[static_cast<size_t>(term.slot)];
        else if (term.source != ArgumentSource::CONSTANT)
            value = sourceValue(term.source, a);
        sum += static_cast<double>(term.coefficient) * value;
    }
    return static_cast<float>(sum);
}

}  // namespace

ConstituentArguments computeConstituentArguments(const AstronomicalArguments& a) {
    ConstituentArguments out;
    const PrincipalFactors principal{
        static_cast<double>(a.sinI) * a.sinI,
        std::cos(static_cast<double>(a.lunarInclination) / 2.0),
        static_cast<double>(a.nu) * DEG_TO_RAD,
    };

    // Slot 30 copies slot 47, so it is written right after it.
    for (int k = 1; k <= CONSTITUENT_COUNT; ++k) {
        if (k == 30) continue;
        const auto slot = static_cast<size_t>(k);
        out.nodeFactor[slot] = nodeFactor(CONSTITUENT_TABLE[slot - 1], a, principal, out);
        if (k == 47) out.nodeFactor[30] = nodeFactor(CONSTITUENT_TABLE[29], a, principal, out);
    }

    // Compound arguments read the lower slots before any reduction, the extra rows' as well.
    for (int k = 1; k <= CONSTITUENT_COUNT; ++k) {
        const auto slot = static_cast<size_t>(k);
        out.equilibriumArgument[slot] = equilibriumArgument(CONSTITUENT_TABLE[slot - 1], a, out);
    }
    for (size_t r = 0; r < EXTRA_CONSTITUENT_TABLE.size(); ++r) {
        const ConstituentRow& row = EXTRA_CONSTITUENT_TABLE[r].row;
        out.extraNodeFactor[r] = nodeFactor(row, a, principal, out);
        out.extraArgument[r] = equilibriumArgument(row, a, out);
    }

    const auto reduce = [](float& v) {
        while (v >= 360.0f) v = v - 360.0f;
        while (v < 0.0f) v = v + 360.0f;
    };
    for (int k = 1; k <= CONSTITUENT_COUNT; ++k)
        reduce(out.equilibriumArgument[static_cast<size_t>(k)]);
    for (float& v : out.extraArgument) reduce(v);
    return out;
}

}  // namespace tw
