#pragma once
// The catalogue's regions and subregions as the region and subregion screens name them, with
// their codes and how many stations each lists; and subregions found by name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_tables.h"
#include "stations/station_catalogue.h"

namespace tw {

// The stations of a subregion that lie in one country.
struct CountryCount {
    std::string code;  // "GB"
    std::string name;  // "United Kingdom"
    int stations = 0;
};

struct SubregionEntry {
    std::string code;  // "44"
    std::string name;  // "San Francisco Bay"
    int stations = 0;
    std::vector<CountryCount> countries;  // most stations first, then by code
};

struct RegionEntry {
    int number = 1;
    std::string name;  // as the region screen gives it, without its number
    std::vector<SubregionEntry> subregions;
};

std::vector<RegionEntry> listRegions(const ProgramTables& tables, const Catalogue& catalogue);

// The code of the subregion whose name is the typed text, or alone holds it (any case, accents
// optional); the error line when none or several do.
struct SubregionLookup {
    std::optional<std::string> code;
    std::string error;
};
SubregionLookup subregionByName(const ProgramTables& tables, std::string_view typed);

}  // namespace tw
