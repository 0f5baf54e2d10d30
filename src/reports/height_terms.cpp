#include "reports/height_terms.h"

namespace tw {

std::string heightUnitName(const ForecastRequest& request, const CatalogueStation&) {
    return unitName(request.units);
}

std::string heightDatumName(const ForecastRequest&, const CatalogueStation& station) {
    return station.datum;
}

double heightsPerFoot(const ForecastRequest& request, const CatalogueStation&) {
    // The international foot, as the other reports convert.
    return request.units == PredictUnits::METRES ? 0.3048 : 1.0;
}

std::string heightTerms(const ForecastRequest& request, const CatalogueStation& station) {
    const std::string datum = heightDatumName(request, station);
    return heightUnitName(request, station) + (datum.empty() ? "" : " above " + datum);
}

}  // namespace tw
