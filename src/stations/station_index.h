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
// A row of the bundled file is about a hundred bytes; one of thousands of fields would take
// memory out of all proportion to the file.
inline constexpr size_t STATION_INDEX_ROW_BYTES = 4096;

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
    // The greatest code and slot of the file's rows, kept or not; nullopt when it has none.
    const std::optional<Key>& lastKey() const { return lastKey_; }
    // The line of the file's last record.
    size_t lastLine() const { return lastLine_; }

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
    std::optional<Key> lastKey_;
    size_t lastLine_ = 0;
};

struct StationIndexRead {
    std::optional<StationIndex> index;  // empty when the file is missing or malformed
    std::string error;                  // set when it is malformed or cannot be read
};

// Columns are found by their heading, so that columns added later do not disturb it; a UTF-8
// byte order mark before it is passed over. Every row has the heading's fields, a subregion
// code and slot, a position where there are position columns and a zone where there is a tz
// column; no two rows share a code and slot, or an id (in any case). The first fault of a
// malformed file is named with its line: a fault of reading it anywhere (a last row without
// its line end is one: the file was cut there), else the first row at fault. With
// onlySubregion, every row is checked but only that subregion's are kept.
StationIndexRead parseStationIndex(std::string text, std::optional<int> onlySubregion = {});
// The file is missing only where nothing of its name is there: one that cannot be read, or a
// link that leads out of the data directory, is an error.
StationIndexRead readStationIndex(const DataDirectory& data, std::optional<int> onlySubregion = {});

}  // namespace tw
