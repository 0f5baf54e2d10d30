/*
 * Counts the catalogue's stations by subregion and country and hangs the counts on the menu names
 * of the program tables; apart from that, it finds a subregion's code from typed text. Both ways
 * strip the menu number from a name before it is shown or compared. Subregion codes are two
 * digits, region then subregion, and are used as text wherever they must equal a station's
 * subregionCode. An unused code is one whose name in the tables is empty.
 */
#include "stations/region_list.h"

#include <algorithm>
#include <map>

#include "common/safe_text.h"
#include "stations/name_folding.h"

namespace tw {

namespace {

// "(4) San Francisco Bay" -> "San Francisco Bay"
std::string withoutMenuNumber(std::string_view name) {
    // Only the first ") " ends the number, so later brackets in a name survive. A text without a
    // leading bracket comes back whole.
    const size_t close = name.find(") ");
    return std::string(name.size() > 4 && name[0] == '(' && close != std::string::npos
                           ? name.substr(close + 2)
                           : name);
}

// The countries of each subregion's stations (those the index gives a country).
std::map<std::string, std::vector<CountryCount>> countriesBySubregion(const Catalogue& catalogue) {
    // A subregion whose stations all lack a country gets no entry here.
    std::map<std::string, std::vector<CountryCount>> out;
    for (const CatalogueStation& s : catalogue.stations) {
        if (s.place.countryCode.empty()) continue;
        std::vector<CountryCount>& list = out[s.subregionCode];
        const auto at = std::find_if(list.begin(), list.end(), [&](const CountryCount& c) {
            return c.code == s.place.countryCode;
        });
        // The country's name is taken from the first station seen with its code; later ones only
        // raise the count.
        if (at == list.end())
            list.push_back({s.place.countryCode, s.place.country, 1});
        else
            ++at->stations;
    }
    for (auto& [code, list] : out)
        std::sort(list.begin(), list.end(), [](const CountryCount& a, const CountryCount& b) {
            // With GB 3, FR 3 and IE 5 the order is IE, FR, GB: the code settles ties, so the
            // order does not depend on the stations' order.
            return a.stations != b.stations ? a.stations > b.stations : a.code < b.code;
        });
    return out;
}

}  // namespace

std::vector<RegionEntry> listRegions(const ProgramTables& tables, const Catalogue& catalogue) {
    std::map<std::string, int> counts;
    // Stations without a country count here too, so a subregion's total may exceed the sum of its
    // countries.
    for (const CatalogueStation& s : catalogue.stations) ++counts[s.subregionCode];
    std::map<std::string, std::vector<CountryCount>> countries = countriesBySubregion(catalogue);
    std::vector<RegionEntry> regions;
    for (size_t r = 0; r < REGION_LINES.size(); ++r) {
        RegionEntry region;
        region.number = static_cast<int>(r) + 1;
        region.name = withoutMenuNumber(REGION_LINES[r]);
        for (int sub = 1; sub <= 9; ++sub) {
            // Region 4 and subregion 4 give 44.
            const int code = region.number * 10 + sub;
            const std::string& name = subregionName(tables, code);
            if (name.empty()) continue;
            const std::string codeText = std::to_string(code);
            const auto count = counts.find(codeText);
            // A subregion without stations is still listed, with count 0 and an empty country
            // list, which operator[] creates. Each code comes up once, so its list can be moved
            // out.
            region.subregions.push_back({codeText, withoutMenuNumber(name),
                                         count == counts.end() ? 0 : count->second,
                                         std::move(countries[codeText])});
        }
        regions.push_back(std::move(region));
    }
    return regions;
}

SubregionLookup subregionByName(const ProgramTables& tables, std::string_view typed) {
    const std::string query = foldedTypedText(typed);
    std::vector<std::pair<std::string, std::string>> exact, holding;  // code, name
    for (int code = 11; code <= 59; ++code) {
        const std::string& menuName = subregionName(tables, code);
        if (menuName.empty()) continue;
        const std::string name = withoutMenuNumber(menuName);
        const std::string folded = foldedTypedText(name);
        // An exact name goes into both lists, and the exact list is preferred below. A name typed
        // in full is thus found even when a longer name contains it.
        if (folded == query) exact.emplace_back(std::to_string(code), name);
        // An empty query would be found inside every name, so it is kept out and ends as no match.
        if (!query.empty() && folded.find(query) != std::string::npos)
            holding.emplace_back(std::to_string(code), name);
    }
    const auto& found = exact.empty() ? holding : exact;
    if (found.size() == 1) return {found.front().first, {}};
    if (found.empty())
        return {std::nullopt, "no subregion is named like '" + safeText(typed) +
                                  "' (tidewatch regions lists them)"};
    std::string names;
    for (const auto& [code, name] : found) names += (names.empty() ? "" : ", ") + code + " " + name;
    return {std::nullopt, "several subregions are named like '" + safeText(typed) + "': " + names};
}

}  // namespace tw
