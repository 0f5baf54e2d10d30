#include "reports/region_report.h"

#include <algorithm>

#include "common/csv_records.h"
#include "common/number_text.h"
#include "reports/json_station.h"

namespace tw {

namespace {

// So many country codes on a line of the text; the count of the rest after them.
constexpr size_t SHOWN_COUNTRIES = 6;

// "FR ES PT", most stations first; the codes past the first few as "+16".
std::string countryCodes(const std::vector<CountryCount>& countries, size_t most) {
    std::string out;
    for (size_t i = 0; i < countries.size() && i < most; ++i)
        out += (out.empty() ? "" : " ") + countries[i].code;
    if (countries.size() > most) out += " +" + std::to_string(countries.size() - most);
    return out;
}

// A line of the text: the code in its column, the name, the count right-aligned, the countries.
std::string textLine(const std::string& code, const std::string& name, int stations,
                     const std::vector<CountryCount>& countries = {}) {
    std::string line = code;
    line.append(6 - std::min<size_t>(6, line.size()), ' ');
    line += name;
    if (line.size() < 66) line.append(66 - line.size(), ' ');
    appendPadded(line, stations, 9);
    if (!countries.empty()) line += "  " + countryCodes(countries, SHOWN_COUNTRIES);
    return line + "\n";
}

}  // namespace

std::string writeRegionsText(const std::vector<RegionEntry>& regions) {
    std::string out = "code  name" + std::string(57, ' ') + "stations  countries\n";
    for (const RegionEntry& r : regions) {
        int total = 0;
        for (const SubregionEntry& s : r.subregions) total += s.stations;
        out += textLine(std::to_string(r.number), r.name, total);
        for (const SubregionEntry& s : r.subregions)
            out += textLine("  " + s.code, "  " + s.name, s.stations, s.countries);
    }
    return out;
}

std::string writeRegionsCsv(const std::vector<RegionEntry>& regions) {
    std::string out = "region,region_name,subregion,subregion_name,stations,country_codes\n";
    for (const RegionEntry& r : regions)
        for (const SubregionEntry& s : r.subregions)
            out += std::to_string(r.number) + "," + csvField(r.name) + "," + s.code + "," +
                   csvField(s.name) + "," + std::to_string(s.stations) + "," +
                   csvField(countryCodes(s.countries, s.countries.size())) + "\n";
    return out;
}

std::string writeRegionsJson(const std::vector<RegionEntry>& regions) {
    Json list = Json::array();
    for (const RegionEntry& r : regions) {
        Json subs = Json::array();
        int total = 0;
        for (const SubregionEntry& s : r.subregions) {
            Json countries = Json::array();
            for (const CountryCount& c : s.countries)
                countries.push_back(
                    {{"country_code", c.code}, {"country", c.name}, {"stations", c.stations}});
            subs.push_back({{"subregion", s.code},
                            {"subregion_name", s.name},
                            {"stations", s.stations},
                            {"countries", std::move(countries)}});
            total += s.stations;
        }
        list.push_back({{"region", r.number},
                        {"region_name", r.name},
                        {"stations", total},
                        {"subregions", std::move(subs)}});
    }
    Json root;
    root["regions"] = std::move(list);
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tw
