#pragma once
// The catalogue searched as `stations` lists it: one subregion or all, names holding a text,
// the nearest to a position, at most so many.
#include <optional>
#include <string>
#include <vector>

#include "stations/geo_position.h"
#include "stations/station_choice.h"

namespace tw {

struct StationQuery {
    std::string subregionCode;  // empty for every subregion
    std::string search;         // names matching it (see name_match.h), or the reference it names
    std::string country;        // only stations of this country: a code or a name
    std::optional<GeoPosition> near;
    std::optional<double> withinKm;  // with near: only the stations this close
    std::optional<int> limit;        // with near: 10 when not given
};

// What the query reads of the data directory: its subregion's file alone, else every file.
Catalogue loadCatalogueFor(const DataDirectory& data, const ProgramTables& tables,
                           const StationQuery& query);

// The stations that match, best match first (in catalogue order within a rank and without a
// search) or nearest first, each with how it matched a search and its distance from the
// position when one is given; a search's last comma may name the country ("plymouth, gb").
// Throws RequestFailure (no such station) when none matches, (bad request) for a country no
// station lies in.
std::vector<ChosenStation> findStations(Catalogue catalogue, const StationQuery& query);

}  // namespace tw
