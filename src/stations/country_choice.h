#pragma once
// Countries as people name them: a code (GB, any case) or the name the index gives (United
// Kingdom, any case, accents optional), among the countries of the catalogue's stations.
#include <optional>
#include <string>
#include <string_view>

#include "stations/station_catalogue.h"

namespace tw {

// The code of the country the text names; nullopt when no station lies in such a country.
std::optional<std::string> countryNamed(const Catalogue& catalogue, std::string_view typed);

// The same for --country; throws RequestFailure (bad request) when no station lies in it.
std::string countryCodeOf(const Catalogue& catalogue, std::string_view typed);

// "plymouth, gb": the name before the last comma and the country after it, when what follows
// the comma names a country; else the whole text and no country ("Peace Bridge, downstream").
struct NameInCountry {
    std::string name;
    std::optional<std::string> countryCode;
};
NameInCountry nameInCountry(const Catalogue& catalogue, const std::string& typed);

}  // namespace tw
