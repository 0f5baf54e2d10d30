/*
 * Writes the list of regions and their subregions as text, csv or json. All three walk the same
 * nested list in the order given. A region's station count is not read from its entry but summed
 * from its subregions, in the text and the json; the csv has subregion rows only.
 */
#include "reports/region_report.h"

#include <algorithm>

#include "common/csv_records.h"
#include "common/number_text.h"
#include "reports/json_station.h"

namespace tw {

namespace {

// A line of the text: the code in its column, the name, the count right-aligned.
std::string textLine(const std::string& code, const std::string& name, int stations) {
    std::string line = code;
    // The name starts at column 6. The min keeps the unsigned subtraction from wrapping when a
    // code is longer.
    line.append(6 - std::min<size_t>(6, line.size()), ' ');
    line += name;
    if (line.size() < 66) line.append(66 - line.size(), ' ');
    appendPadded(line, stations, 9);
    return line + "\n";
}

}  // namespace

std::string writeRegionsText(const std::vector<RegionEntry>& regions) {
    // 10 characters, 57 spaces and 8 for "stations" end at column 75, as do the lines below: 66
    // and a count of 9. Change them together.
    std::string out = "code  name" + std::string(57, ' ') + "stations\n";
    for (const RegionEntry& r : regions) {
        int total = 0;
        for (const SubregionEntry& s : r.subregions) total += s.stations;
        out += textLine(std::to_string(r.number), r.name, total);
        for (const SubregionEntry& s : r.subregions)
            out += textLine("  " + s.code, "  " + s.name, s.stations);
    }
    return out;
}

// Region fields repeat on each row, and a region without subregions gets no row.
std::string writeRegionsCsv(const std::vector<RegionEntry>& regions) {
    std::string out = "region,region_name,subregion,subregion_name,stations\n";
    for (const RegionEntry& r : regions)
        for (const SubregionEntry& s : r.subregions)
            out += std::to_string(r.number) + "," + csvField(r.name) + "," + s.code + "," +
                   csvField(s.name) + "," + std::to_string(s.stations) + "\n";
    return out;
}

std::string writeRegionsJson(const std::vector<RegionEntry>& regions) {
    Json list = Json::array();
    for (const RegionEntry& r : regions) {
        Json subs = Json::array();
        int total = 0;
        for (const SubregionEntry& s : r.subregions) {
            subs.push_back(
                {{"subregion", s.code}, {"subregion_name", s.name}, {"stations", s.stations}});
            total += s.stations;
        }
        list.push_back({{"region", r.number},
                        {"region_name", r.name},
                        {"stations", total},
                        {"subregions", std::move(subs)}});
    }
    Json root;
    root["regions"] = std::move(list);
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // by default dump would throw.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tw
