#include "reports/station_list_report.h"

#include <cstdio>
#include <cstdlib>

#include "common/csv_records.h"
#include "common/number_text.h"
#include "common/safe_text.h"
#include "forecast/station_clock.h"
#include "reports/json_station.h"
#include "reports/report_writers.h"

namespace tw {

namespace {

// "37°48'N": the signed degree/minute pair of the files, negative to the south and west.
std::string position(int degrees, int minutes, char positive, char negative, int width) {
    const bool south = degrees < 0 || (degrees == 0 && minutes < 0);
    char text[32];
    std::snprintf(text, sizeof text, "%*d", width, std::abs(degrees));
    std::string out = text;
    std::snprintf(text, sizeof text, "%02d'%c", std::abs(minutes), south ? negative : positive);
    out += "\xC2\xB0";  // degree sign
    out += text;
    return out;
}

std::string padded(const std::string& utf8, size_t width) {
    size_t shown = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++shown;
    return shown >= width ? utf8 : utf8 + std::string(width - shown, ' ');
}

std::string textRow(const ChosenStation& c) {
    const CatalogueStation& s = c.station;
    const SubstationRecord& r = s.record;
    char head[32];
    std::snprintf(head, sizeof head, "%4s  %4d  ", s.subregionCode.c_str(), s.slot);
    std::string row = std::string(head) + padded(s.name, 31) +
                      padded(displayText(r.referenceStation), 10) +
                      position(r.latitudeDegrees, r.latitudeMinutes, 'N', 'S', 3) + "  " +
                      position(r.longitudeDegrees, r.longitudeMinutes, 'E', 'W', 4);
    if (c.distanceKm) {
        char distance[64];
        std::snprintf(distance, sizeof distance, "  %8s km %7s nm",
                      fixedText(*c.distanceKm, 1).c_str(),
                      fixedText(*c.distanceKm / KM_PER_NAUTICAL_MILE, 1).c_str());
        row += distance;
    }
    return row + "\n";
}

const char* kindName(const CatalogueStation& s) {
    return s.isReference() ? "reference" : "subordinate";
}

}  // namespace

std::string writeStationListText(const std::vector<ChosenStation>& rows, bool withDistance) {
    std::string out = "code  slot  " + padded("name", 31) + padded("reference", 10) +
                      "latitude  longitude" + (withDistance ? "     distance" : "") + "\n";
    for (const ChosenStation& c : rows) out += textRow(c);
    return out;
}

std::string writeStationListCsv(const std::vector<ChosenStation>& rows) {
    std::string out =
        "station_id,subregion,slot,name,reference,kind,latitude,longitude,tz,datum,"
        "distance_km,distance_nm\n";
    for (const ChosenStation& c : rows) {
        const CatalogueStation& s = c.station;
        out += csvField(s.id) + "," + s.subregionCode + "," + std::to_string(s.slot) + "," +
               csvField(s.name) + "," + csvField(displayText(s.record.referenceStation)) + "," +
               kindName(s) + "," + degreesText(s.position.latitude) + "," +
               degreesText(s.position.longitude) + "," + csvField(s.zoneName) + "," +
               csvField(s.datum) + ",";
        if (c.distanceKm)
            out += fixedText(*c.distanceKm, 2) + "," +
                   fixedText(*c.distanceKm / KM_PER_NAUTICAL_MILE, 2);
        else
            out += ",";
        out += "\n";
    }
    return out;
}

Json stationListJson(const CatalogueStation& s) {
    Json o = stationJson(s);
    o["zone"] = {{"name", jsonTextOrNull(s.zoneName)},
                 {"standard_offset", offsetText(std::chrono::minutes(s.standardOffsetMinutes))}};
    o["datum"] = jsonTextOrNull(s.datum);
    return o;
}

std::string writeStationListJson(const std::vector<ChosenStation>& rows) {
    Json stations = Json::array();
    for (const ChosenStation& c : rows) {
        Json o = stationListJson(c.station);
        if (c.distanceKm) o["distance"] = distanceJson(*c.distanceKm);
        stations.push_back(std::move(o));
    }
    return stationsDocument(std::move(stations));
}

}  // namespace tw
