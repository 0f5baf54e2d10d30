#pragma once
// Finding the current stations a request names: by database id, by name, nearest to a position,
// or all of them; and the list `stations --currents` shows.
#include <optional>
#include <string>
#include <vector>

#include "stations/current_index.h"
#include "stations/station_choice.h"
#include "stations/station_search.h"

namespace tw {

struct ChosenCurrent {
    CurrentStation station;
    std::optional<double> distanceKm;
};

// The choice's station id, name or position; "all" in its subregion code and station spec is
// every station. Throws RequestFailure (no such station) when nothing matches or a name or id
// matches several stations (the message then lists them, one a line), and (bad request) for an
// empty name or id.
std::vector<ChosenCurrent> chooseCurrentStations(const CurrentCatalogue& catalogue,
                                                 const StationChoice& choice);

// The station of that id ("noaa/SFB1202", or "SFB1202" where only one source has it); nullptr
// when there is none.
const CurrentStation* findCurrentStation(const CurrentCatalogue& catalogue, const std::string& id);

// The stations whose name holds the query's search text, nearest first with their distances
// when it gives a position (ten unless its limit says otherwise); its subregion is not read.
// Throws RequestFailure (no such station) when none matches.
std::vector<ChosenCurrent> findCurrentStations(const CurrentCatalogue& catalogue,
                                               const StationQuery& query);

}  // namespace tw
