#pragma once
// STATIONS.csv: what the station files do not hold (database id, decimal position, IANA zone,
// datum), one row per listed station, found by subregion code and slot.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/csv_records.h"
#include "files/data_directory.h"
#include "stations/geo_position.h"

namespace tw {

inline constexpr const char* STATION_INDEX_FILE = "STATIONS.csv";

// Views into the index that holds the row.
struct StationIndexRow {
    std::string_view reference;  // the reference stem, to check the row against the station file
    std::optional<GeoPosition> position;
    std::string_view id;        // "noaa/9414290"
    std::string_view zoneName;  // IANA name; empty when the index has none
    std::string_view datum;     // empty when the index has none
};

struct StationIndexRead;

// The file read once, its rows pointing into it.
class StationIndex {
  public:
    // The row of (subregion code, slot); nullptr when there is none.
    const StationIndexRow* find(int code, int slot) const;
    size_t size() const { return rows_.size(); }
    using Key = std::pair<int, int>;
    // By key.
    const std::vector<std::pair<Key, StationIndexRow>>& rows() const { return rows_; }

  private:
    friend struct StationIndexReader;
    friend StationIndexRead parseStationIndex(std::string text, std::optional<int> onlySubregion);
    // Kept in one place, so that moving the index never moves what the rows point into.
    struct Text {
        std::string file;
        std::deque<std::string> fields;  // fields unquoted into text of their own
        std::vector<CsvRecord> records;  // the records, when libcsv read the file
    };
    std::unique_ptr<Text> text_ = std::make_unique<Text>();
    std::vector<std::pair<Key, StationIndexRow>> rows_;
};

struct StationIndexRead {
    std::optional<StationIndex> index;  // empty when the file is missing or malformed
    std::string error;                  // set when it is malformed
};

// Columns are found by their heading, so that columns added later do not disturb it. The
// first fault of a malformed file is named: a fault of reading it anywhere, else the first
// row at fault. With onlySubregion, every row is checked but only that subregion's are kept.
StationIndexRead parseStationIndex(std::string text, std::optional<int> onlySubregion = {});
StationIndexRead readStationIndex(const DataDirectory& data, std::optional<int> onlySubregion = {});

}  // namespace tw
