#pragma once
// The level a station's heights are given above: its chart datum, or another of the vertical
// datums the datum index lists for it.
#include <optional>
#include <string>
#include <vector>

#include "files/data_directory.h"
#include "forecast/prediction_event.h"
#include "stations/datum_index.h"
#include "stations/station_catalogue.h"

namespace tw {

struct HeightDatum {
    std::string name;       // what the heights are above: "MSL"; the chart datum's name at chart
    std::string chartName;  // the station's chart datum; empty where the index gives none
    double feetAboveChart = 0.0;
    bool chart = true;  // the heights are the engine's own, above the chart datum
};

// The index a request for that datum reads: none for the chart datum (asked empty). Throws
// RequestFailure: damaged data for an index that cannot be read, a bad request where the data
// directory has none.
std::optional<DatumIndex> datumIndexFor(const std::string& asked, const DataDirectory& data);

// The datum asked for at the station (empty: its chart datum). Throws RequestFailure (bad
// request) where the station lists no such datum, saying why and what it lists.
HeightDatum heightDatum(const std::string& asked, const CatalogueStation& station,
                        const DatumIndex* index);

// Heights above the chart datum made heights above the datum; the tables' tenths no longer
// apply to them.
void moveToDatum(std::vector<PredictionEvent>& events, const HeightDatum& datum);
void moveToDatum(std::optional<PredictionEvent>& event, const HeightDatum& datum);

}  // namespace tw
