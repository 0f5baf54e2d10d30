#include "stations/station_index.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

namespace tw {

namespace {

std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> decimal(std::string_view text, double limit) {
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
    return value;
}

// Whether decimal(text, limit) has a value, without computing it where that is plain: digits
// with at most one point between them, the whole part below the limit, are a value of at most
// the limit however it rounds. Anything else is left to decimal itself.
bool validDecimal(std::string_view text, int limit) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t digitsFrom = i;
    int whole = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = whole * 10 + (text[i] - '0');
        if (whole >= limit) return decimal(text, limit).has_value();
    }
    if (i == digitsFrom) return decimal(text, limit).has_value();
    if (i == text.size()) return true;
    if (text[i] != '.' || ++i == text.size()) return decimal(text, limit).has_value();
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return decimal(text, limit).has_value();
    return true;
}

struct Columns {
    int subregion = -1, slot = -1, reference = -1, latitude = -1, longitude = -1, id = -1,
        zone = -1, datum = -1;
};

Columns findColumns(const CsvFields& heading) {
    Columns c;
    const std::pair<const char*, int*> names[] = {{"subregion", &c.subregion},
                                                  {"slot", &c.slot},
                                                  {"reference", &c.reference},
                                                  {"latitude", &c.latitude},
                                                  {"longitude", &c.longitude},
                                                  {"id", &c.id},
                                                  {"tz", &c.zone},
                                                  {"datum", &c.datum}};
    for (size_t i = 0; i < heading.size(); ++i)
        for (const auto& [name, column] : names)
            if (heading[i] == name) *column = static_cast<int>(i);
    return c;
}

std::string_view field(const CsvFields& record, int column) {
    return column >= 0 && static_cast<size_t>(column) < record.size()
               ? record[static_cast<size_t>(column)]
               : std::string_view();
}

StationIndexRead malformed(const std::string& why) {
    return StationIndexRead{std::nullopt, std::string(STATION_INDEX_FILE) + ": " + why};
}

}  // namespace

const StationIndexRow* StationIndex::find(int code, int slot) const {
    const Key key{code, slot};
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), key,
                                     [](const auto& row, const Key& k) { return row.first < k; });
    return at != rows_.end() && at->first == key ? &at->second : nullptr;
}

// The records one by one into rows; after the first fault only the reading goes on, since a
// fault of reading further on is the one named.
struct StationIndexReader {
    explicit StationIndexReader(std::optional<int> onlySubregion) : only(onlySubregion) {}

    StationIndex index;
    std::optional<int> only;
    std::string fault;
    size_t records = 0;
    Columns columns;
    std::vector<StationIndex::Key> keys;  // of every row so far, kept or not
    // Set once the keys come out of order: the keys so far, to find a repeated one.
    std::optional<std::set<StationIndex::Key>> seen;

    std::string row() const { return "row " + std::to_string(records); }

    void take(const CsvFields& record) {
        ++records;
        if (!fault.empty()) return;
        if (records == 1) {
            columns = findColumns(record);
            if (columns.subregion < 0 || columns.slot < 0) fault = "no subregion and slot columns";
            return;
        }
        const Columns& c = columns;
        const std::optional<int> code = wholeNumber(field(record, c.subregion));
        const std::optional<int> slot = wholeNumber(field(record, c.slot));
        if (!code || !slot) {
            fault = row() + " has no subregion code and slot";
            return;
        }
        const bool kept = !only || *only == *code;
        const bool positions = c.latitude >= 0 && c.longitude >= 0;
        // Rows that are not kept are only checked.
        if (positions && !kept &&
            (!validDecimal(field(record, c.latitude), 90) ||
             !validDecimal(field(record, c.longitude), 180))) {
            fault = row() + " has no valid position";
            return;
        }
        StationIndexRow found;
        if (kept) {
            found.reference = field(record, c.reference);
            if (positions) {
                const std::optional<double> lat = decimal(field(record, c.latitude), 90);
                const std::optional<double> lon = decimal(field(record, c.longitude), 180);
                if (!lat || !lon) {
                    fault = row() + " has no valid position";
                    return;
                }
                found.position = GeoPosition{*lat, *lon};
            }
            found.id = field(record, c.id);
            found.zoneName = field(record, c.zone);
            found.datum = field(record, c.datum);
        }
        const StationIndex::Key key{*code, *slot};
        // The file lists its rows in order, so a repeat shows only when the order breaks.
        if (!seen && !keys.empty() && !(keys.back() < key)) seen.emplace(keys.begin(), keys.end());
        if (seen && !seen->insert(key).second) {
            fault = row() + " repeats subregion " + std::to_string(*code) + " slot " +
                    std::to_string(*slot);
            return;
        }
        keys.push_back(key);
        if (kept) index.rows_.emplace_back(key, found);
    }

    StationIndexRead finish() {
        if (!fault.empty()) return malformed(fault);
        if (records == 0) return malformed("no heading");
        if (seen)
            std::stable_sort(index.rows_.begin(), index.rows_.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        return StationIndexRead{std::move(index), {}};
    }
};

StationIndexRead parseStationIndex(std::string text, std::optional<int> onlySubregion) {
    {
        StationIndexReader reader(onlySubregion);
        StationIndex::Text& kept = *reader.index.text_;
        kept.file = std::move(text);
        // The bundled file's lines are about a hundred bytes long.
        const size_t lines = kept.file.size() / 64;
        reader.keys.reserve(lines);
        if (!onlySubregion) reader.index.rows_.reserve(lines);
        if (splitPlainCsv(kept.file, kept.fields,
                          [&reader](const CsvFields& record) { reader.take(record); }))
            return reader.finish();
        text = std::move(kept.file);
    }
    // Quotes where plain files have none: libcsv reads it, and names a fault of reading.
    StationIndexReader reader(onlySubregion);
    StationIndex::Text& kept = *reader.index.text_;
    CsvReadResult csv = readCsvRecords(text);
    if (!csv.error.empty()) return malformed(csv.error);
    kept.records = std::move(csv.records);
    CsvFields fields;
    for (const CsvRecord& record : kept.records) {
        fields.assign(record.begin(), record.end());
        reader.take(fields);
    }
    return reader.finish();
}

StationIndexRead readStationIndex(const DataDirectory& data, std::optional<int> onlySubregion) {
    if (!data.find(STATION_INDEX_FILE)) return {};
    std::optional<std::string> text = data.readFile(STATION_INDEX_FILE);
    if (!text) return malformed("cannot be read");
    return parseStationIndex(std::move(*text), onlySubregion);
}

}  // namespace tw
