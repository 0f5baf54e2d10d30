/*
 * Builds the json pieces that describe a station and wraps finished station objects into a
 * document. Numbers are first rounded as text and then read back, so the output shows the rounded
 * value.
 */
#include "reports/json_station.h"

#include <cstdlib>

#include "common/number_text.h"
#include "common/safe_text.h"
#include "reports/report_writers.h"
#include "stations/geo_position.h"

namespace tw {

Json jsonNumber(const std::string& text) {
    // Text that does not start with a number gives 0, so a missing value must be made null by the
    // caller.
    return std::strtod(text.c_str(), nullptr);
}

Json jsonTextOrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

Json stationJson(const CatalogueStation& s) {
    Json o;
    o["station_id"] = jsonTextOrNull(s.id);
    o["subregion"] = s.subregionCode;
    o["subregion_name"] = s.subregionName;
    o["slot"] = s.slot;
    o["name"] = s.name;
    o["reference"] = displayText(s.record.referenceStation);
    o["kind"] = s.isReference() ? "reference" : "subordinate";
    o["latitude"] = jsonNumber(degreesText(s.position.latitude));
    o["longitude"] = jsonNumber(degreesText(s.position.longitude));
    return o;
}

Json distanceJson(double km) {
    // Both are rounded from the full distance: 10 km gives 10.0 and 5.4.
    return {{"km", jsonNumber(fixedText(km, 2))},
            {"nm", jsonNumber(fixedText(km / KM_PER_NAUTICAL_MILE, 2))}};
}

std::string stationsDocument(Json stations) {
    Json root;
    root["stations"] = std::move(stations);
    // Two blanks of indent, and characters beyond ASCII left as they are. The replace handler
    // matters: by default dump throws on invalid UTF-8.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tw
