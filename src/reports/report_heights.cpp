/*
 * Formats event heights for the report writers, in two manners: hundredths for data, and the shown
 * form, coarser for tides. The append functions do the work and return false, with out untouched,
 * when no height is known; the optional-returning ones wrap them.
 */
#include "common/number_text.h"
#include "reports/report_writers.h"

namespace tw {

namespace {

// The international foot, exactly; the engine's single-precision factor is for its tables.
constexpr double METRES_PER_INTERNATIONAL_FOOT = 0.3048;

double unitFactor(PredictUnits units) {
    return units == PredictUnits::METRES ? METRES_PER_INTERNATIONAL_FOOT : 1.0;
}

}  // namespace

bool appendDataHeight(std::string& out, const PredictionEvent& e, PredictUnits units) {
    if (!e.feet) return false;
    appendFixedText(out, *e.feet * unitFactor(units), 2);
    return true;
}

bool appendShownHeight(std::string& out, const PredictionEvent& e, PredictUnits units) {
    if (!e.feet) return false;
    if (!eventTypeInfo(e.type).tide)
        appendFixedText(out, *e.feet * unitFactor(units), 2);
    else if (e.tenths)
        appendFixedText(out, *e.tenths, 1);
    else
        appendFixedText(out, *e.feet * unitFactor(units), 1);
    return true;
}

std::optional<std::string> dataHeightText(const PredictionEvent& e, PredictUnits units) {
    std::string text;
    if (!appendDataHeight(text, e, units)) return std::nullopt;
    return text;
}

std::optional<std::string> shownHeightText(const PredictionEvent& e, PredictUnits units) {
    std::string text;
    if (!appendShownHeight(text, e, units)) return std::nullopt;
    return text;
}

// The fifth decimal is about a metre of latitude.
std::string degreesText(double degrees) {
    return fixedText(degrees, 5);
}

}  // namespace tw
