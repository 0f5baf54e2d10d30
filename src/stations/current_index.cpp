/*
 * Turns the text of the current station index into a catalogue, all or nothing: the first fault
 * ends the read with a message and no stations. A first pass finds the columns, checks each row
 * and notes its number by id; a second pass, which needs that map complete, gives subordinate
 * stations the constants of their references. Reading from the data directory keeps a file that
 * gives no text (no catalogue, no error) apart from a malformed one (error set), and the loading
 * call turns both into a request failure.
 */
#include "stations/current_index.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "common/csv_records.h"
#include "common/request_failure.h"
#include "common/safe_text.h"
#include "stations/index_numbers.h"

namespace tw {

namespace {

// Beyond a day either way a difference would move an event past the runs that cover it.
constexpr int MAX_DIFFERENCE_MINUTES = 24 * 60;
constexpr double MAX_SPEED_RATIO = 100.0;
// What a constants file's 16-bit thousandths of a knot can hold.
constexpr double MAX_MEAN_FLOW_KNOTS = 32.767;
// Applies either way, so offsets run from -900 to 900 minutes.
constexpr double MAX_ZONE_HOURS = 15.0;

// True for empty text as well, which lets a row leave its bin blank.
bool digitsOnly(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Column positions in a record, counted from 0; -1 stands for a heading the file lacks.
struct Columns {
    int id = -1, name = -1, country = -1, latitude = -1, longitude = -1, tz = -1, zone = -1,
        type = -1, bin = -1, flood = -1, ebb = -1, meanFlow = -1, constants = -1, reference = -1,
        slackBeforeFlood = -1, floodTime = -1, slackBeforeEbb = -1, ebbTime = -1, floodRatio = -1,
        ebbRatio = -1;
};

Columns findColumns(const CsvRecord& heading) {
    Columns c;
    const std::pair<const char*, int*> names[] = {
        {"id", &c.id},
        {"name", &c.name},
        {"country_code", &c.country},
        {"latitude", &c.latitude},
        {"longitude", &c.longitude},
        {"tz", &c.tz},
        {"zone", &c.zone},
        {"type", &c.type},
        {"bin", &c.bin},
        {"flood_direction", &c.flood},
        {"ebb_direction", &c.ebb},
        {"mean_flow", &c.meanFlow},
        {"constants", &c.constants},
        {"reference", &c.reference},
        {"slack_before_flood", &c.slackBeforeFlood},
        {"flood_time", &c.floodTime},
        {"slack_before_ebb", &c.slackBeforeEbb},
        {"ebb_time", &c.ebbTime},
        {"flood_speed_ratio", &c.floodRatio},
        {"ebb_speed_ratio", &c.ebbRatio},
    };
    // Headings must match exactly; unknown ones are passed over, and of two equal headings the
    // later one wins.
    for (size_t i = 0; i < heading.size(); ++i)
        for (const auto& [name, column] : names)
            if (heading[i] == name) *column = static_cast<int>(i);
    return c;
}

// A short row and an absent column both read as empty, so callers need no separate test for
// either. The view points into the record and must not outlive it.
std::string_view field(const CsvRecord& record, int column) {
    return column >= 0 && static_cast<size_t>(column) < record.size()
               ? std::string_view(record[static_cast<size_t>(column)])
               : std::string_view();
}

CurrentIndexRead malformed(const std::string& why) {
    return CurrentIndexRead{std::nullopt, std::string(CURRENT_INDEX_FILE) + ": " + why};
}

// The row's station, or the fault that keeps it from being one.
struct RowRead {
    // Filled just as far as the checks got when there is a fault.
    CurrentStation station;
    // Empty for a good row; otherwise the end of a message that begins with the row number, as in
    // "row 5 has no id".
    std::string fault;
};

// Blank text means the direction is unknown and is no fault. The flag is set but not cleared here,
// so one flag can serve both directions; 0 and 359.9 pass, 360 does not.
std::optional<double> direction(std::string_view text, bool& bad) {
    if (text.empty()) return std::nullopt;
    const std::optional<double> d = decimalField(text, 360.0);
    if (!d || *d < 0.0 || *d >= 360.0) bad = true;
    return d;
}

RowRead readRow(const CsvRecord& record, const Columns& c) {
    RowRead r;
    CurrentStation& s = r.station;
    s.id = asciiText(field(record, c.id));
    if (s.id.empty()) return {s, "has no id"};
    s.name = safeText(field(record, c.name));
    if (s.name.find_first_not_of(' ') == std::string::npos) return {s, "has no name"};
    s.countryCode = asciiText(field(record, c.country));
    const std::optional<double> lat = decimalField(field(record, c.latitude), 90.0);
    const std::optional<double> lon = decimalField(field(record, c.longitude), 180.0);
    if (!lat || !lon) return {s, "has no valid position"};
    s.position = GeoPosition{*lat, *lon};
    s.zoneName = asciiText(field(record, c.tz));
    const std::optional<double> zone = decimalField(field(record, c.zone), MAX_ZONE_HOURS);
    if (!zone) return {s, "has no valid zone"};
    // Rounded, because a cast alone would cut off a product that falls just short of a whole
    // minute; 5.75 hours give 345 and -3.5 give -210.
    s.standardOffsetMinutes = static_cast<int>(std::lround(*zone * 60.0));
    const std::string_view bin = field(record, c.bin);
    if (!digitsOnly(bin) || bin.size() > 4) return {s, "has a bin that is not a number"};
    s.bin = std::string(bin);
    bool badDirection = false;
    s.floodDirection = direction(field(record, c.flood), badDirection);
    s.ebbDirection = direction(field(record, c.ebb), badDirection);
    if (badDirection) return {s, "has a direction that is not 0 to 360 degrees"};
    const std::string_view type = field(record, c.type);
    if (type == "reference") {
        s.reference = true;
        const std::optional<double> meanFlow =
            decimalField(field(record, c.meanFlow), MAX_MEAN_FLOW_KNOTS);
        if (!meanFlow) return {s, "has no valid mean flow"};
        s.meanFlow = *meanFlow;
        const std::string_view stem = field(record, c.constants);
        // The stem goes into a file path under CURRENTS, so it is checked before it is stored.
        if (!DataDirectory::isPlainName(stem)) return {s, "names no constants file"};
        s.constantsStem = std::string(stem);
        return r;
    }
    if (type != "subordinate") return {s, "is neither a reference nor a subordinate station"};
    s.reference = false;
    s.referenceId = asciiText(field(record, c.reference));
    if (s.referenceId.empty()) return {s, "names no reference station"};
    CurrentDifferences& d = s.differences;
    const std::pair<int, int*> times[] = {{c.slackBeforeFlood, &d.slackBeforeFlood},
                                          {c.floodTime, &d.floodTime},
                                          {c.slackBeforeEbb, &d.slackBeforeEbb},
                                          {c.ebbTime, &d.ebbTime}};
    // The heading check does not ask for these columns. Where one is absent its field is empty,
    // which is no number, and the row is at fault; a subordinate must therefore state all four
    // times, with 0 for no difference.
    for (const auto& [column, value] : times) {
        const std::optional<int> minutes = wholeNumberField(field(record, column));
        if (!minutes || std::abs(*minutes) > MAX_DIFFERENCE_MINUTES)
            return {s, "has a time difference that is not a number of minutes within a day"};
        *value = *minutes;
    }
    const std::pair<int, double*> ratios[] = {{c.floodRatio, &d.floodSpeedRatio},
                                              {c.ebbRatio, &d.ebbSpeedRatio}};
    for (const auto& [column, value] : ratios) {
        const std::optional<double> ratio = decimalField(field(record, column), MAX_SPEED_RATIO);
        // The limit bounds the size either way, so negative ratios need their own test.
        if (!ratio || *ratio < 0.0) return {s, "has a speed ratio that is not 0 to 100"};
        *value = *ratio;
    }
    return r;
}

}  // namespace

int CurrentDifferences::largestMinutes() const {
    // Signs are dropped before comparing: times of -90, 30, -45 and 20 give 90.
    return std::max({std::abs(slackBeforeFlood), std::abs(floodTime), std::abs(slackBeforeEbb),
                     std::abs(ebbTime)});
}

CurrentIndexRead parseCurrentIndex(std::string_view text) {
    CsvReadResult csv = readCsvRecords(text);
    if (!csv.error.empty()) return malformed(csv.error);
    if (csv.records.empty()) return malformed("no heading");
    const Columns c = findColumns(csv.records.front());
    // Columns such as the country, bin and directions may be absent; the stations then go without
    // them.
    if (c.id < 0 || c.type < 0 || c.latitude < 0 || c.longitude < 0 || c.zone < 0)
        return malformed("no id, type, latitude, longitude and zone columns");
    CurrentCatalogue catalogue;
    catalogue.stations.reserve(csv.records.size() - 1);
    // Row numbers by station id, counting the heading as row 1: record i is row i + 1, and its
    // station lands at index i - 1.
    std::map<std::string, size_t> rowOf;
    for (size_t i = 1; i < csv.records.size(); ++i) {
        const std::string row = "row " + std::to_string(i + 1);
        RowRead read = readRow(csv.records[i], c);
        if (!read.fault.empty()) return malformed(row + " " + read.fault);
        if (!rowOf.emplace(read.station.id, i + 1).second)
            return malformed(row + " repeats the id " + read.station.id);
        catalogue.stations.push_back(std::move(read.station));
    }
    // A subordinate's events come from its reference's constants.
    for (size_t i = 0; i < catalogue.stations.size(); ++i) {
        CurrentStation& s = catalogue.stations[i];
        // Runs after all rows are in, so a subordinate may stand above its reference in the file.
        if (s.reference) continue;
        const auto at = rowOf.find(s.referenceId);
        // Row number less 2 is the index, so row 5 is stations[3]. This holds because a row either
        // adds one station or ends the read; skipping rows in the first pass would break it.
        const CurrentStation* reference =
            at == rowOf.end() ? nullptr : &catalogue.stations[at->second - 2];
        // A reference that is itself subordinate is refused, a station naming itself included, so
        // there are no chains to follow.
        if (!reference || !reference->reference)
            return malformed("row " + std::to_string(i + 2) + " names the reference " +
                             s.referenceId + ", which is no station with constants");
        s.constantsStem = reference->constantsStem;
    }
    return CurrentIndexRead{std::move(catalogue), {}};
}

CurrentIndexRead readCurrentIndex(const DataDirectory& data) {
    const std::optional<std::string> text = data.readFile(CURRENT_INDEX_FILE);
    if (!text) return CurrentIndexRead{};
    return parseCurrentIndex(*text);
}

CurrentCatalogue loadCurrentCatalogue(const DataDirectory& data) {
    CurrentIndexRead read = readCurrentIndex(data);
    // Tested first because a malformed index has no catalogue either; the other way round, its
    // fault would be reported as a file that cannot be read.
    if (!read.error.empty()) failRequest(FailureKind::DAMAGED_DATA, read.error);
    if (!read.catalogue)
        failRequest(FailureKind::DAMAGED_DATA,
                    std::string("cannot read the current station index ") + CURRENT_INDEX_FILE +
                        " in " + safeText(data.root().string()));
    return std::move(*read.catalogue);
}

}  // namespace tw
