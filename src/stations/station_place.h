#pragma once
// Where a station is and the names it goes by beside its own, as the station index gives them:
// country, region and locality (a nearby place found from its position, not always the
// port's), the cities it serves, its aliases and the places whose gauge it is.
#include <string>
#include <string_view>
#include <vector>

namespace tw {

struct StationPlace {
    std::string countryCode;  // "US"; empty when the index has none
    std::string country;      // "United States"
    std::string region;       // "CA", "England"
    std::string locality;
    std::vector<std::string> cities;
    std::vector<std::string> aliases;
    std::vector<std::string> places;  // "Plymouth" for Devonport
};

// An index field that lists names: "Seattle|Renton".
inline constexpr char PLACE_LIST_SEPARATOR = '|';
std::vector<std::string> placeList(std::string_view field);

}  // namespace tw
