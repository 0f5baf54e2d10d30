#pragma once
// The json that the prediction and the station list both write of a station.
#include <nlohmann/json.hpp>
#include <string>

#include "stations/station_catalogue.h"

namespace tw {

using Json = nlohmann::ordered_json;

// A number as its text shows it, so that 4.7 is written 4.7 and not as its float's digits.
Json jsonNumber(const std::string& text);
Json jsonTextOrNull(const std::string& text);

// The first members of a station's object, what the catalogue tells of it, named as the csv
// columns of the same things: station_id, subregion (the code), subregion_name, slot, name,
// reference, kind, latitude and longitude.
Json stationJson(const CatalogueStation& s);
// {"km": ..., "nm": ...} to hundredths.
Json distanceJson(double km);

// {"stations": [...]}, text that is not UTF-8 replaced.
std::string stationsDocument(Json stations);

}  // namespace tw
