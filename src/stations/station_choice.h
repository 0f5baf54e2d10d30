#pragma once
// Finding the stations a request names: by subregion and slot, by database id, by name, or
// nearest to a position.
#include <optional>
#include <string>
#include <vector>

#include "stations/geo_position.h"
#include "stations/name_match.h"
#include "stations/station_catalogue.h"

namespace tw {

// One way of naming stations; which fields are set says which way.
struct StationChoice {
    std::string subregionCode;            // with stationSpec; "all" with "all": the whole catalogue
    std::string stationSpec;              // "all", or slots separated by commas
    std::string stationId;                // "noaa/9414290" or "9414290"
    std::vector<std::string> stationIds;  // several ids, chosen in the order given
    std::string name;
    std::string country;  // with name: only stations of this country (a code or a name)
    std::optional<GeoPosition> near;
    std::optional<double> withinKm;  // with near: how far the station may be
};

// Beyond this, a station chosen as the nearest is far enough from the position to say so.
inline constexpr double FAR_FROM_POSITION_KM = 50.0;

// A station that a name also matched, beside the one it chose.
struct OtherMatch {
    std::string subregionCode;
    int slot = 0;
    std::string name;
    std::string id;
    std::string countryCode;
    GeoPosition position;
    StationMatch match;
};

struct ChosenStation {
    CatalogueStation station;
    std::optional<double> distanceKm;
    std::optional<StationMatch> match;  // when chosen or listed by name
    std::vector<OtherMatch> others;     // when chosen by name: the others it matched, best first
};

// What a choice reads of the data directory: its subregion's file alone, else every file.
// Throws RequestFailure (damaged data) as loadCatalogue does.
Catalogue loadCatalogueFor(const DataDirectory& data, const ProgramTables& tables,
                           const StationChoice& choice);

// The stations of the catalogue that the choice names (data names the directory in messages).
// A name takes the station that alone holds it best: the one station of that exact name or
// alias, else the one whose place it is, else the one with all its words in its name, else the
// only station that matches at all; the others it matched come with it. Throws RequestFailure
// (no such station) when nothing matches or a name or id matches several stations equally well
// (the message then lists them, one a line), and (bad request) for an empty name or id or a
// country no station lies in.
std::vector<ChosenStation> chooseStations(const Catalogue& catalogue, const DataDirectory& data,
                                          const StationChoice& choice);
// The same on the catalogue that loadCatalogueFor reads.
std::vector<ChosenStation> chooseStations(const DataDirectory& data, const ProgramTables& tables,
                                          const StationChoice& choice);

// The stations of the catalogue nearest to a position, nearest first (ties in file order).
std::vector<ChosenStation> nearestStations(const Catalogue& catalogue, GeoPosition position,
                                           size_t limit);

// Throws RequestFailure (no such station) naming the nearest station and its distance.
[[noreturn]] void failNoneWithin(const ChosenStation& nearest, GeoPosition position,
                                 double withinKm);

// The slots named by a station spec among a list of listLength stations.
struct SlotSelection {
    std::vector<int> slots;
    std::string error;
};
SlotSelection selectStations(const std::string& stationSpec, int listLength,
                             const std::string& subregionCode);

}  // namespace tw
