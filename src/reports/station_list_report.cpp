/*
 * Writes a list of chosen stations as an aligned text table, as csv and as json. Each writer goes
 * through the rows in the order given and neither sorts nor filters them. Distance and match are
 * optional in each row, and the forms treat a missing one differently: text leaves it blank, csv
 * keeps empty fields so the columns stay in place, and json omits the member.
 */
#include "reports/station_list_report.h"

#include <cstdio>
#include <cstdlib>

#include "common/csv_records.h"
#include "common/number_text.h"
#include "common/safe_text.h"
#include "common/utf8_text.h"
#include "forecast/station_clock.h"
#include "reports/json_station.h"
#include "reports/report_writers.h"

namespace tw {

namespace {

// What of the station a search matched, where the list came from one.
std::string matchedText(const ChosenStation& c) {
    return c.match ? matchDescription(*c.match) : std::string();
}

std::string textRow(const ChosenStation& c, bool withMatch) {
    const CatalogueStation& s = c.station;
    // The code and slot normally take 17 characters (9 + 2 + 4 + 2). snprintf cuts a longer code
    // at the buffer's size and does not write past it.
    char head[32];
    std::snprintf(head, sizeof head, "%-9s  %4d  ", s.subregionCode.c_str(), s.slot);
    // The position as every text gives it, its parts lined up: " 37.8063 N  122.4659 W".
    const std::string north = latitudeText(s.position.latitude);
    const std::string east = longitudeText(s.position.longitude);
    // Names are padded by display columns, the latitude and longitude on their left by characters.
    // The size is tested before subtracting because it is unsigned: 9 - 10 would wrap round to a
    // huge count of blanks.
    std::string row = std::string(head) + paddedToColumns(s.name, 31) +
                      paddedToColumns(displayText(s.record.referenceStation), 10) +
                      std::string(north.size() < 9 ? 9 - north.size() : 0, ' ') + north + "  " +
                      std::string(east.size() < 10 ? 10 - east.size() : 0, ' ') + east + "  " +
                      paddedToColumns(s.place.countryCode, 7);
    if (c.distanceKm) {
        char distance[64];
        std::snprintf(distance, sizeof distance, "  %8s km %7s nm",
                      fixedText(*c.distanceKm, 1).c_str(),
                      fixedText(*c.distanceKm / KM_PER_NAUTICAL_MILE, 1).c_str());
        row += distance;
    }
    // A row without a match adds only two blanks here, which the loop below strips with any
    // padding left at the end of the line.
    if (withMatch) row += "  " + matchedText(c);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row + "\n";
}

// The texts of the fields matched, "; " between (a field's own text may hold a comma).
std::string matchedValues(const StationMatch& m) {
    std::string out;
    // The separator goes in front of a text once something has been written, so "a" and "b" give
    // "a; b" with none at the end.
    for (const MatchedField& f : m.fields) out += (out.empty() ? "" : "; ") + f.text;
    return out;
}

Json matchedJson(const StationMatch& m) {
    Json fields = Json::array();
    for (const MatchedField& f : m.fields) {
        Json one = {{"field", f.field}};
        // The field's name is always given, its text only when there is one.
        if (!f.text.empty()) one["text"] = f.text;
        fields.push_back(std::move(one));
    }
    return fields;
}

const char* kindName(const CatalogueStation& s) {
    return s.isReference() ? "reference" : "subordinate";
}

}  // namespace

std::string writeStationListText(const std::vector<ChosenStation>& rows, bool withDistance) {
    // The first row speaks for the whole list, so rows with and without a match should not be
    // mixed. The test for an empty list must come first, as front() needs a row.
    const bool withMatch = !rows.empty() && rows.front().match.has_value();
    // The headings follow the widths used in textRow and must change with them. A row's distance
    // takes 24 characters (2 + 8 + 4 + 7 + 3) and its heading 13, hence 11 more blanks when
    // "matched" comes after it.
    std::string out = "subregion  slot  " + paddedToColumns("name", 31) +
                      paddedToColumns("reference", 10) + " latitude   longitude  country" +
                      (withDistance ? "     distance" : "") +
                      (withDistance && withMatch ? std::string(11, ' ') : "") +
                      (withMatch ? "  matched" : "") + "\n";
    for (const ChosenStation& c : rows) out += textRow(c, withMatch);
    return out;
}

std::string writeStationListCsv(const std::vector<ChosenStation>& rows) {
    std::string out =
        "station_id,subregion,slot,name,reference,kind,latitude,longitude,tz,datum,"
        "distance_km,distance_nm,country_code,country,matched,matched_text\n";
    // Each row must give the 16 fields of the heading in the same order, whatever the station
    // lacks.
    for (const ChosenStation& c : rows) {
        const CatalogueStation& s = c.station;
        out += csvField(s.id) + "," + s.subregionCode + "," + std::to_string(s.slot) + "," +
               csvField(s.name) + "," + csvField(displayText(s.record.referenceStation)) + "," +
               kindName(s) + "," + degreesText(s.position.latitude) + "," +
               degreesText(s.position.longitude) + "," + csvField(s.zoneName) + "," +
               csvField(s.datum) + ",";
        // Both branches write exactly one comma between two fields, so a station without a
        // distance leaves distance_km and distance_nm empty and later columns do not shift.
        if (c.distanceKm)
            out += fixedText(*c.distanceKm, 2) + "," +
                   fixedText(*c.distanceKm / KM_PER_NAUTICAL_MILE, 2);
        else
            out += ",";
        out += "," + csvField(s.place.countryCode) + "," + csvField(s.place.country) + ",";
        // The same holds for matched and matched_text: the lone comma stands for two empty fields.
        if (c.match)
            out += csvField(matchField(*c.match)) + "," + csvField(matchedValues(*c.match));
        else
            out += ",";
        out += "\n";
    }
    return out;
}

Json stationListJson(const CatalogueStation& s) {
    Json o = stationJson(s);
    o["tz"] = jsonTextOrNull(s.zoneName);
    // The record holds a bare number of minutes, which is given its unit here before it is written
    // as an offset.
    o["standard_offset"] = offsetText(std::chrono::minutes(s.standardOffsetMinutes));
    o["datum"] = jsonTextOrNull(s.datum);
    return o;
}

std::string writeStationListJson(const std::vector<ChosenStation>& rows) {
    Json stations = Json::array();
    for (const ChosenStation& c : rows) {
        Json o = stationListJson(c.station);
        if (c.distanceKm) o["distance"] = distanceJson(*c.distanceKm);
        if (c.match) o["matched"] = matchedJson(*c.match);
        // The object is moved into the array and must not be used after this.
        stations.push_back(std::move(o));
    }
    return stationsDocument(std::move(stations));
}

}  // namespace tw
