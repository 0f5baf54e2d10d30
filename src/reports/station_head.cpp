#include "reports/station_head.h"

#include "common/number_text.h"
#include "common/safe_text.h"

namespace tw {

namespace {

std::string timesLine(const StationClock& clock) {
    switch (clock.scale()) {
        case TimeScale::LOCAL:
            return "Times: local time in " + clock.zoneName();
        case TimeScale::STANDARD:
            return "Times: the station's standard time, " + clock.zoneName();
        case TimeScale::UTC:
            break;
    }
    return "Times: UTC";
}

// "Country: United Kingdom (GB)"; nothing where the index has no country.
std::string countryLine(const CatalogueStation& s) {
    const StationPlace& p = s.place;
    if (p.countryCode.empty()) return {};
    return "Country: " +
           (p.country.empty() ? p.countryCode : p.country + " (" + p.countryCode + ")") + "\n";
}

}  // namespace

std::string stationHeadText(const CatalogueStation& s, std::optional<double> distanceKm,
                            const std::optional<GeoPosition>& near, const StationClock& clock,
                            PredictUnits units) {
    std::string out = "Station " + std::to_string(s.slot) + ": " + s.name + "\n";
    out += "Subregion " + s.subregionCode + ": " + s.subregionName + "\n";
    out += countryLine(s);
    out += "Reference station: " + displayText(s.record.referenceStation) + "\n";
    if (!s.id.empty()) out += "Station id: " + s.id + "\n";
    out += "Position: " + positionText(s.position) + "\n";
    if (distanceKm && near) {
        out += "Distance: " + fixedText(*distanceKm, 1) + " km (" +
               fixedText(*distanceKm / KM_PER_NAUTICAL_MILE, 1) + " nm) from " +
               positionText(*near) + "\n";
        if (*distanceKm > FAR_FROM_POSITION_KM)
            out += "Note: no station lies within " + fixedText(FAR_FROM_POSITION_KM, 0) +
                   " km of that position; this is the nearest\n";
    }
    out += timesLine(clock) + "\n";
    out += "Datum: " + (s.datum.empty() ? std::string("not given in the station index") : s.datum) +
           "; heights in " + unitName(units) + "\n";
    return out;
}

Json stationHeadJson(const CatalogueStation& s, std::optional<double> distanceKm,
                     const std::optional<GeoPosition>& near, const StationClock& clock,
                     PredictUnits units) {
    Json o = stationJson(s);
    if (distanceKm && near) {
        o["distance"] = distanceJson(*distanceKm);
        o["distance"]["from"] = {{"latitude", jsonNumber(fixedText(near->latitude, 5))},
                                 {"longitude", jsonNumber(fixedText(near->longitude, 5))}};
    }
    o["zone"] = {{"name", clock.zoneName()},
                 {"time", timeScaleName(clock.scale())},
                 {"standard_offset", offsetText(clock.standardOffset())}};
    o["datum"] = jsonTextOrNull(s.datum);
    o["units"] = unitName(units);
    return o;
}

}  // namespace tw
