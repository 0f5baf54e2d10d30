#pragma once
// Every station the data directory lists: its station-file record, joined with its row of the
// station index where there is one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program_tables.h"
#include "common/substation_record.h"
#include "files/data_directory.h"
#include "stations/geo_position.h"
#include "stations/station_place.h"

namespace tw {

struct CatalogueStation {
    std::string subregionCode;  // "44"
    std::string subregionName;  // "San Francisco Bay"
    int slot = 0;               // the station's place in its file
    SubstationRecord record;
    std::string name;               // the file's name as UTF-8, safe for any output
    GeoPosition position;           // the index's, else the file's degrees and minutes
    std::string id;                 // "noaa/9414290"; empty without an index row
    std::string zoneName;           // IANA zone; empty when the index has none
    std::string datum;              // empty when the index has none
    int standardOffsetMinutes = 0;  // the station file's zone: east of Greenwich positive
    StationPlace place;             // empty without an index row

    // A station whose corrections change nothing: its tide is the harmonic sum itself.
    bool isReference() const;
    // A time or height difference the file leaves unknown (1111).
    bool hasUnknownDifferences() const;
    // "44/175"
    std::string label() const;
};

struct Catalogue {
    std::vector<CatalogueStation> stations;  // in subregion order, then slot order
    bool indexed = false;                    // STATIONS.csv was there
};

// The station file's zone (hours, or hundredths of an hour beyond 20) in minutes.
int zoneMinutes(int16_t timeZone);

// A data-file path as messages spell it: "SUBSTA/SUBREG.44".
std::string messagePath(std::string_view relative);

// The stations of one subregion, or of every subregion whose file exists when code is empty.
// Throws RequestFailure (damaged data) for a station file or index that cannot be read.
Catalogue loadCatalogue(const DataDirectory& data, const ProgramTables& tables,
                        const std::string& onlySubregion = {});

}  // namespace tw
