#pragma once
// DATUMS.csv: the vertical datums each station lists, as heights above its chart datum, found
// by station id.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_directory.h"

namespace tw {

inline constexpr const char* DATUM_INDEX_FILE = "DATUMS.csv";

struct StationDatum {
    std::string name;  // "MSL", as the index spells it
    double metresAboveChart = 0.0;
};

class DatumIndex {
  public:
    // The station's datums, lowest first; nullptr when the index lists none for that id (in
    // any case).
    const std::vector<StationDatum>* find(std::string_view id) const;
    size_t stations() const { return byId_.size(); }

  private:
    friend struct DatumIndexRead parseDatumIndex(std::string_view text);
    std::map<std::string, std::vector<StationDatum>, std::less<>>
        byId_;  // ids folded to lower case
};

struct DatumIndexRead {
    std::optional<DatumIndex> index;  // empty when the file is missing or malformed
    std::string error;                // set when it is malformed or cannot be read
};

// Columns are found by their heading (id, datum, above_chart_m). Every row has a station id, a
// datum name and a height in metres of at most 10 km either way; a station names each datum
// once. The first fault is named with its line.
DatumIndexRead parseDatumIndex(std::string_view text);
// Missing only where nothing of its name is there; one that cannot be read is an error.
DatumIndexRead readDatumIndex(const DataDirectory& data);

}  // namespace tw
