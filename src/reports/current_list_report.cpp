/*
 * Lists the chosen current stations as aligned text, CSV or json. Distances are optional on each
 * row: text and json leave them out, while CSV keeps their columns empty. No unit is asked of the
 * caller, so the json gives its speeds in knots.
 */
#include "reports/current_list_report.h"

#include <cstdio>

#include "common/csv_records.h"
#include "common/number_text.h"
#include "common/utf8_text.h"
#include "forecast/station_clock.h"
#include "reports/current_head.h"
#include "reports/json_station.h"
#include "reports/report_writers.h"

namespace tw {

namespace {

// A column with a space at least after it.
std::string padded(const std::string& utf8, size_t width) {
    // The space is added before padding and counts towards the width, so a column of 18 leaves 17
    // for the text.
    return paddedToColumns(utf8 + " ", width);
}

const char* kindName(const CurrentStation& s) {
    return s.reference ? "reference" : "subordinate";
}

std::string textRow(const ChosenCurrent& c) {
    const CurrentStation& s = c.station;
    std::string row =
        padded(s.id, 18) + padded(s.name, 44) + padded(kindName(s), 12) +
        padded(s.reference ? std::string("-") : s.referenceId, 18) +
        (c.distanceKm ? padded(positionText(s.position), 22) : positionText(s.position));
    if (c.distanceKm) {
        char distance[64];
        // Distances are held in kilometres and divided for nautical miles: 18.52 km prints as 18.5
        // km and 10.0 nm. snprintf stays within the buffer whatever the length.
        std::snprintf(distance, sizeof distance, "  %8s km %7s nm",
                      fixedText(*c.distanceKm, 1).c_str(),
                      fixedText(*c.distanceKm / KM_PER_NAUTICAL_MILE, 1).c_str());
        row += distance;
    }
    return row + "\n";
}

std::string directionField(const std::optional<double>& degrees) {
    return degrees ? fixedText(*degrees, 1) : std::string();
}

}  // namespace

std::string writeCurrentListText(const std::vector<ChosenCurrent>& rows, bool withDistance) {
    // These widths must match those in textRow, or the headings drift from their columns.
    // withDistance governs the heading alone; each row goes by its own distanceKm, so the caller
    // keeps the two in agreement.
    std::string out = padded("id", 18) + padded("name", 44) + padded("kind", 12) +
                      padded("reference", 18) + "position" +
                      (withDistance ? "                      distance" : "") + "\n";
    for (const ChosenCurrent& c : rows) out += textRow(c);
    return out;
}

std::string writeCurrentListCsv(const std::vector<ChosenCurrent>& rows) {
    std::string out =
        "station_id,name,country_code,kind,bin,reference,latitude,longitude,tz,flood_direction,"
        "ebb_direction,distance_km,distance_nm\n";
    for (const ChosenCurrent& c : rows) {
        const CurrentStation& s = c.station;
        out += csvField(s.id) + "," + csvField(s.name) + "," + csvField(s.countryCode) + "," +
               kindName(s) + "," + s.bin + "," + csvField(s.referenceId) + "," +
               degreesText(s.position.latitude) + "," + degreesText(s.position.longitude) + "," +
               csvField(s.zoneName) + "," + directionField(s.floodDirection) + "," +
               directionField(s.ebbDirection) + ",";
        if (c.distanceKm)
            out += fixedText(*c.distanceKm, 2) + "," +
                   fixedText(*c.distanceKm / KM_PER_NAUTICAL_MILE, 2);
        else
            out += ",";
        out += "\n";
    }
    return out;
}

std::string writeCurrentListJson(const std::vector<ChosenCurrent>& rows) {
    Json stations = Json::array();
    for (const ChosenCurrent& c : rows) {
        const CurrentStation& s = c.station;
        // Shares its fields with the reports' station head, so both describe a station alike.
        Json o = currentStationJson(s, SpeedUnit::KNOTS);
        o["tz"] = jsonTextOrNull(s.zoneName);
        o["standard_offset"] = offsetText(std::chrono::minutes(s.standardOffsetMinutes));
        o["unit"] = speedUnitName(SpeedUnit::KNOTS);
        // The key is absent, not null, when no distance was measured.
        if (c.distanceKm) o["distance"] = distanceJson(*c.distanceKm);
        stations.push_back(std::move(o));
    }
    return stationsDocument(std::move(stations));
}

}  // namespace tw
