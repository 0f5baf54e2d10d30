/*
 * Names the units and converts a mark to feet.
 */
#include "forecast/forecast_request.h"

namespace tw {

const char* unitName(PredictUnits units) {
    return units == PredictUnits::METRES ? "m" : "ft";
}

double markFeet(const MarkLevel& mark, PredictUnits units) {
    // The mark's own unit wins over the request's: 0.9m becomes about 2.95 feet.
    const PredictUnits unit = mark.unit.value_or(units);
    return unit == PredictUnits::METRES ? mark.value / 0.3048 : mark.value;
}

}  // namespace tw
