#include "reports/height_terms.h"

#include "forecast/station_units.h"

namespace tw {

std::string heightUnitName(const ForecastRequest& request, const CatalogueStation& station) {
    return unitName(unitsAt(request.units, station));
}

std::string heightDatumName(const ForecastRequest& request, const CatalogueStation& station) {
    // A datum asked for is the index's spelling of it, or the station has none and is refused.
    return request.datum.empty() ? station.datum : request.datum;
}

double heightsPerFoot(const ForecastRequest& request, const CatalogueStation& station) {
    // The international foot, as the other reports convert.
    return unitsAt(request.units, station) == PredictUnits::METRES ? 0.3048 : 1.0;
}

std::string heightTerms(const ForecastRequest& request, const CatalogueStation& station) {
    const std::string datum = heightDatumName(request, station);
    return heightUnitName(request, station) + (datum.empty() ? "" : " above " + datum);
}

}  // namespace tw
