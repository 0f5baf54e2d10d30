// The station index reader on any file content: the index is read or the fault named, a read
// index holds only positions within range, and where the text splits as plain CSV (rows of
// the index's bound) its records and their lines are libcsv's; where it does not, libcsv
// names a fault.
#include "stations/station_index.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tw::StationIndexRead read = tw::parseStationIndex(std::string(text));
    if (read.index.has_value() == !read.error.empty()) abort();
    std::vector<tw::CsvRecord> records;
    std::vector<size_t> lines;
    std::deque<std::string> held;
    const bool plain = tw::splitPlainCsv(
        text, held,
        [&](const tw::CsvFields& fields, size_t line) {
            records.emplace_back(fields.begin(), fields.end());
            lines.push_back(line);
        },
        tw::STATION_INDEX_ROW_BYTES);
    const tw::CsvReadResult csv = tw::readCsvRecords(text, tw::STATION_INDEX_ROW_BYTES);
    if (plain && (!csv.error.empty() || csv.records != records || csv.lines != lines)) abort();
    if (!plain && csv.error.empty()) abort();
    if (read.index) {
        for (const auto& [key, row] : read.index->rows()) {
            if (!row.position) continue;
            if (!(std::fabs(row.position->latitude) <= 90) ||
                !(std::fabs(row.position->longitude) <= 180))
                abort();
        }
    }
    return 0;
}
