/*
 * Builds a lookup from station id to datum heights out of the index text; the first fault ends the
 * read and leaves no index. Column positions come from the heading, later rows are checked and
 * added under their lower-case ids, and the lists are sorted once all rows are in. Lookups fold
 * the id in the same way, so the two foldings must stay alike.
 */
#include "stations/datum_index.h"

#include <algorithm>

#include "common/ascii_case.h"
#include "common/csv_records.h"
#include "common/safe_text.h"
#include "stations/index_numbers.h"

namespace tw {

namespace {

// A row is some fifty bytes; a longer one is no row of this file.
constexpr size_t DATUM_ROW_BYTES = 1024;
constexpr double LARGEST_DATUM_METRES = 10000.0;

DatumIndexRead fault(size_t line, const std::string& what) {
    return {std::nullopt,
            std::string(DATUM_INDEX_FILE) + " line " + std::to_string(line) + " " + what};
}

}  // namespace

// The pointer leads into the index and lasts no longer than it does. A list found here is not
// empty, since parsing adds a datum under each id it enters.
const std::vector<StationDatum>* DatumIndex::find(std::string_view id) const {
    const auto it = byId_.find(lowerAscii(id));
    return it == byId_.end() ? nullptr : &it->second;
}

DatumIndexRead parseDatumIndex(std::string_view text) {
    // A UTF-8 byte order mark would otherwise become part of the first heading, which would then
    // not equal "id".
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const CsvReadResult read = readCsvRecords(text, DATUM_ROW_BYTES);
    if (!read.error.empty())
        return {std::nullopt, std::string(DATUM_INDEX_FILE) + ": " + read.error};
    if (read.records.empty())
        return fault(1, "is empty: the heading id,datum,above_chart_m is missing");
    const CsvRecord& heading = read.records.front();
    // Names must match exactly, and the first of two equal headings counts.
    const auto column = [&heading](std::string_view name) -> std::optional<size_t> {
        const auto it = std::find(heading.begin(), heading.end(), name);
        if (it == heading.end()) return std::nullopt;
        return static_cast<size_t>(it - heading.begin());
    };
    const std::optional<size_t> idColumn = column("id");
    const std::optional<size_t> nameColumn = column("datum");
    const std::optional<size_t> heightColumn = column("above_chart_m");
    if (!idColumn || !nameColumn || !heightColumn)
        return fault(read.lines.front(), "lacks a column of id, datum and above_chart_m");
    DatumIndex index;
    for (size_t r = 1; r < read.records.size(); ++r) {
        const CsvRecord& row = read.records[r];
        const size_t line = read.lines[r];
        if (row.size() == 1 && row.front().empty()) continue;  // a blank line
        // The column positions are used unchecked below; equal field counts keep them in range.
        if (row.size() != heading.size())
            return fault(line, "has " + std::to_string(row.size()) + " fields, the heading " +
                                   std::to_string(heading.size()));
        const std::string& id = row[*idColumn];
        const std::string& name = row[*nameColumn];
        if (id.empty()) return fault(line, "has no station id");
        if (name.empty() || name.size() > 32 || !std::all_of(name.begin(), name.end(), [](char c) {
                return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '_';
            }))
            return fault(line,
                         "has the datum name '" + safeText(name) + "': letters, digits and _ only");
        const std::optional<double> metres = decimalField(row[*heightColumn], LARGEST_DATUM_METRES);
        if (!metres)
            return fault(line, "has the height '" + safeText(row[*heightColumn]) +
                                   "': metres such as 0.951, within 10 km");
        std::vector<StationDatum>& datums = index.byId_[lowerAscii(id)];
        // Compared without regard to case, so "msl" after "MSL" is a repeat; the stored name keeps
        // the file's spelling.
        for (const StationDatum& d : datums)
            if (lowerAscii(d.name) == lowerAscii(name))
                return fault(line, "names the datum " + safeText(name) + " of " + safeText(id) +
                                       " a second time");
        datums.push_back(StationDatum{name, *metres});
    }
    for (auto& [id, datums] : index.byId_)
        std::stable_sort(datums.begin(), datums.end(),
                         [](const StationDatum& a, const StationDatum& b) {
                             // Heights of 0.951, -0.3 and 0 come out as -0.3, 0, 0.951; the stable
                             // sort leaves datums of equal height in file order.
                             return a.metresAboveChart < b.metresAboveChart;
                         });
    return {std::move(index), {}};
}

DatumIndexRead readDatumIndex(const DataDirectory& data) {
    const auto cannotBeRead = [&data](const std::string& why) {
        return DatumIndexRead{std::nullopt, std::string(DATUM_INDEX_FILE) + " in " +
                                                safeText(data.root().string()) + " cannot be read" +
                                                why};
    };
    // Asked before the search, so that a refused file is reported with its reason.
    if (const std::optional<std::string> refused = data.refusal(DATUM_INDEX_FILE))
        return cannotBeRead(": it is " + *refused);
    if (!data.find(DATUM_INDEX_FILE)) return {};
    // The file was found above, so failing to read it is an error, while an absent one gave
    // neither index nor error.
    const std::optional<std::string> text = data.readFile(DATUM_INDEX_FILE);
    if (!text) return cannotBeRead("");
    return parseDatumIndex(*text);
}

}  // namespace tw
