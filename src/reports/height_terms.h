#pragma once
// The words a chart and the tables give their heights in: the unit and the datum they stand
// above, each settled in one place for a request at a station.
#include <string>

#include "forecast/forecast_request.h"
#include "stations/station_catalogue.h"

namespace tw {

// "ft", "m".
std::string heightUnitName(const ForecastRequest& request, const CatalogueStation& station);
// "MLLW"; empty where the station index names none.
std::string heightDatumName(const ForecastRequest& request, const CatalogueStation& station);
// The heights' unit for one foot above the datum.
double heightsPerFoot(const ForecastRequest& request, const CatalogueStation& station);
// "ft above MLLW", or "ft" without a datum.
std::string heightTerms(const ForecastRequest& request, const CatalogueStation& station);

}  // namespace tw
