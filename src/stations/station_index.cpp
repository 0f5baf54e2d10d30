#include "stations/station_index.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "common/ascii_case.h"
#include "common/safe_text.h"
#include "stations/index_numbers.h"

namespace tw {

namespace {

// Whether decimalField(text, limit) has a value, without computing it where that is plain: digits
// with at most one point between them, the whole part below the limit, are a value of at most
// the limit however it rounds. Anything else is left to decimalField itself.
bool validDecimal(std::string_view text, int limit) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t digitsFrom = i;
    int whole = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = whole * 10 + (text[i] - '0');
        if (whole >= limit) return decimalField(text, limit).has_value();
    }
    if (i == digitsFrom) return decimalField(text, limit).has_value();
    if (i == text.size()) return true;
    if (text[i] != '.' || ++i == text.size()) return decimalField(text, limit).has_value();
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return decimalField(text, limit).has_value();
    return true;
}

struct PlaceColumns {
    int countryCode = -1, country = -1, region = -1, locality = -1, cities = -1, aliases = -1,
        places = -1;
};

struct Columns {
    int subregion = -1, slot = -1, reference = -1, latitude = -1, longitude = -1, id = -1,
        zone = -1, datum = -1;
    PlaceColumns place;
    size_t count = 0;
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
                                                  {"datum", &c.datum},
                                                  {"country_code", &c.place.countryCode},
                                                  {"country", &c.place.country},
                                                  {"region", &c.place.region},
                                                  {"locality", &c.place.locality},
                                                  {"cities", &c.place.cities},
                                                  {"aliases", &c.place.aliases},
                                                  {"places", &c.place.places}};
    for (size_t i = 0; i < heading.size(); ++i)
        for (const auto& [name, column] : names)
            if (heading[i] == name) *column = static_cast<int>(i);
    c.count = heading.size();
    return c;
}

std::string_view field(const CsvFields& record, int column) {
    return column >= 0 && static_cast<size_t>(column) < record.size()
               ? record[static_cast<size_t>(column)]
               : std::string_view();
}

StationIndexPlace placeFields(const CsvFields& record, const PlaceColumns& c) {
    return StationIndexPlace{field(record, c.countryCode), field(record, c.country),
                             field(record, c.region),      field(record, c.locality),
                             field(record, c.cities),      field(record, c.aliases),
                             field(record, c.places)};
}

StationIndexRead malformed(const std::string& why) {
    return StationIndexRead{std::nullopt, std::string(STATION_INDEX_FILE) + ": " + why};
}

std::string lineText(size_t line) {
    return "line " + std::to_string(line);
}

// Ids as lookups take them: "NOAA/1" is "noaa/1". The hash sets the case bit of every byte,
// eight at a time, so that ids that differ in case alone hash alike (as do a few others, which
// the comparison tells apart).
uint64_t idHash(std::string_view id) {
    constexpr uint64_t caseBits = 0x2020202020202020ULL;
    uint64_t h = id.size();
    size_t i = 0;
    for (; i + 8 <= id.size(); i += 8) {
        uint64_t v = 0;
        std::memcpy(&v, id.data() + i, 8);
        h = (h ^ (v | caseBits)) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    for (; i < id.size(); ++i)
        h = (h ^ (static_cast<unsigned char>(id[i]) | 0x20U)) * 0x100000001B3ULL;
    return h;
}

struct IdLine {
    uint64_t hash;
    size_t line;
    std::string_view id;
};

// The first row that repeats the id of an earlier one, and that one; nullopt when none does.
// Ids are gathered and sorted once rather than looked up row by row: a node-based map of a
// few thousand small strings costs about as much as the rest of the reading.
std::optional<std::pair<const IdLine*, const IdLine*>> firstRepeatedId(std::vector<IdLine>& ids) {
    std::sort(ids.begin(), ids.end(), [](const IdLine& a, const IdLine& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.line < b.line;
    });
    std::optional<std::pair<const IdLine*, const IdLine*>> first;
    for (size_t from = 0, to = 0; from < ids.size(); from = to) {
        while (to < ids.size() && ids[to].hash == ids[from].hash) ++to;
        for (size_t j = from + 1; j < to; ++j)
            for (size_t i = from; i < j; ++i)
                if (sameIgnoringAsciiCase(ids[i].id, ids[j].id) &&
                    (!first || ids[j].line < first->second->line)) {
                    first.emplace(&ids[i], &ids[j]);
                    break;
                }
    }
    return first;
}

StationIndexRead cutShortAt(size_t line) {
    return malformed(lineText(line) + " is cut short: it has no line end");
}

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Whether the text's last record has its line end: a file cut short ends inside its last row.
bool cutShort(std::string_view text) {
    const size_t last = text.find_last_not_of("\r\n");
    return last != std::string_view::npos && last + 1 == text.size();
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
    size_t lastLine = 0;
    Columns columns;
    // The key and line of every row so far, kept or not.
    std::vector<std::pair<StationIndex::Key, size_t>> keys;
    // Set once the keys come out of order: the keys so far, to find a repeated one.
    std::optional<std::map<StationIndex::Key, size_t>> seen;
    std::vector<IdLine> ids;  // of every row so far, checked at the end

    void fail(size_t line, const std::string& what) { fault = lineText(line) + " " + what; }

    void take(const CsvFields& record, size_t line) {
        ++records;
        lastLine = line;
        if (!fault.empty()) return;
        if (records == 1) {
            columns = findColumns(record);
            if (columns.subregion < 0 || columns.slot < 0) fault = "no subregion and slot columns";
            return;
        }
        const Columns& c = columns;
        if (record.size() != c.count) {
            fail(line, "has " + std::to_string(record.size()) +
                           (record.size() == 1 ? " field" : " fields") + " where the heading has " +
                           std::to_string(c.count));
            return;
        }
        const std::optional<int> code = wholeNumberField(field(record, c.subregion));
        const std::optional<int> slot = wholeNumberField(field(record, c.slot));
        if (!code || !slot) {
            fail(line, "has no subregion code and slot");
            return;
        }
        const bool kept = !only || *only == *code;
        const bool positions = c.latitude >= 0 && c.longitude >= 0;
        // Rows that are not kept are only checked.
        if (positions && !kept &&
            (!validDecimal(field(record, c.latitude), 90) ||
             !validDecimal(field(record, c.longitude), 180))) {
            fail(line, "has no valid position");
            return;
        }
        StationIndexRow found;
        if (kept) {
            found.reference = field(record, c.reference);
            if (positions) {
                const std::optional<double> lat = decimalField(field(record, c.latitude), 90);
                const std::optional<double> lon = decimalField(field(record, c.longitude), 180);
                if (!lat || !lon) {
                    fail(line, "has no valid position");
                    return;
                }
                found.position = GeoPosition{*lat, *lon};
            }
            found.id = field(record, c.id);
            found.zoneName = field(record, c.zone);
            found.datum = field(record, c.datum);
            found.place = placeFields(record, c.place);
        }
        // Without its zone the station's local time would silently be its standard time.
        if (c.zone >= 0 && field(record, c.zone).empty()) {
            fail(line, "has no time zone (tz)");
            return;
        }
        const StationIndex::Key key{*code, *slot};
        // The file lists its rows in order, so a repeat shows only when the order breaks.
        if (!seen && !keys.empty() && !(keys.back().first < key))
            seen.emplace(keys.begin(), keys.end());
        if (seen) {
            const auto [at, added] = seen->emplace(key, line);
            if (!added) {
                fail(line, "repeats subregion " + std::to_string(*code) + " slot " +
                               std::to_string(*slot) + " of " + lineText(at->second));
                return;
            }
        }
        if (const std::string_view id = field(record, c.id); !id.empty())
            ids.push_back(IdLine{idHash(id), line, id});
        keys.emplace_back(key, line);
        if (kept) index.rows_.emplace_back(key, found);
    }

    StationIndexRead finish() {
        // Every row gathered came before any other fault.
        if (const auto repeat = firstRepeatedId(ids))
            return malformed(lineText(repeat->second->line) + " repeats the id " +
                             asciiText(repeat->second->id) + " of " +
                             lineText(repeat->first->line));
        if (!fault.empty()) return malformed(fault);
        if (records == 0) return malformed("no heading");
        if (seen)
            std::stable_sort(index.rows_.begin(), index.rows_.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        if (seen)
            index.lastKey_ = seen->rbegin()->first;
        else if (!keys.empty())
            index.lastKey_ = keys.back().first;
        index.lastLine_ = lastLine;
        return StationIndexRead{std::move(index), {}};
    }
};

StationIndexRead parseStationIndex(std::string text, std::optional<int> onlySubregion) {
    const size_t start = std::string_view(text).starts_with(BYTE_ORDER_MARK) ? 3 : 0;
    {
        StationIndexReader reader(onlySubregion);
        StationIndex::Text& kept = *reader.index.text_;
        kept.file = std::move(text);
        const std::string_view body = std::string_view(kept.file).substr(start);
        // The bundled file's lines are about a hundred bytes long.
        const size_t lines = body.size() / 64;
        reader.keys.reserve(lines);
        reader.ids.reserve(lines);
        if (!onlySubregion) reader.index.rows_.reserve(lines);
        if (splitPlainCsv(
                body, kept.fields,
                [&reader](const CsvFields& record, size_t line) { reader.take(record, line); },
                STATION_INDEX_ROW_BYTES)) {
            if (cutShort(body)) return cutShortAt(reader.lastLine);
            return reader.finish();
        }
        text = std::move(kept.file);
    }
    // Quotes where plain files have none, or a row too long: libcsv reads it, and names a
    // fault of reading.
    StationIndexReader reader(onlySubregion);
    StationIndex::Text& kept = *reader.index.text_;
    const std::string_view body = std::string_view(text).substr(start);
    CsvReadResult csv = readCsvRecords(body, STATION_INDEX_ROW_BYTES);
    if (!csv.error.empty()) return malformed(csv.error);
    if (cutShort(body)) return cutShortAt(csv.lines.back());
    kept.records = std::move(csv.records);
    CsvFields fields;
    for (size_t i = 0; i < kept.records.size(); ++i) {
        fields.assign(kept.records[i].begin(), kept.records[i].end());
        reader.take(fields, csv.lines[i]);
    }
    return reader.finish();
}

StationIndexRead readStationIndex(const DataDirectory& data, std::optional<int> onlySubregion) {
    const auto cannotBeRead = [&data](const std::string& why) {
        return StationIndexRead{std::nullopt, std::string(STATION_INDEX_FILE) + " in " +
                                                  safeText(data.root().string()) +
                                                  " cannot be read" + why};
    };
    if (const std::optional<std::string> refused = data.refusal(STATION_INDEX_FILE))
        return cannotBeRead(": it is " + *refused);
    if (!data.find(STATION_INDEX_FILE)) return {};
    std::optional<std::string> text = data.readFile(STATION_INDEX_FILE);
    if (!text) return cannotBeRead("");
    return parseStationIndex(std::move(*text), onlySubregion);
}

}  // namespace tw
