#include "stations/station_catalogue.h"

#include <cmath>
#include <memory>

#include "catalogue/substation_file.h"
#include "common/request_failure.h"
#include "common/safe_text.h"
#include "stations/station_index.h"

namespace tw {

bool CatalogueStation::isReference() const {
    const SubstationRecord& r = record;
    return r.highWaterTimeHours == 0 && r.highWaterTimeMinutes == 0 && r.lowWaterTimeHours == 0 &&
           r.lowWaterTimeMinutes == 0 && r.highWaterHeightRatio == 100 &&
           r.lowWaterHeightRatio == 100 && r.highWaterHeightDifference == 0 &&
           r.lowWaterHeightDifference == 0;
}

bool CatalogueStation::hasUnknownDifferences() const {
    return record.highWaterTimeMinutes == UNKNOWN_VALUE ||
           record.lowWaterTimeMinutes == UNKNOWN_VALUE ||
           record.highWaterHeightDifference == UNKNOWN_VALUE ||
           record.lowWaterHeightDifference == UNKNOWN_VALUE;
}

namespace {

[[noreturn]] void failDamaged(const std::string& message) {
    failRequest(FailureKind::DAMAGED_DATA, message);
}

// "(4) San Francisco Bay" -> "San Francisco Bay"
std::string withoutMenuNumber(const std::string& name) {
    const size_t close = name.find(") ");
    return name.size() > 4 && name[0] == '(' && close != std::string::npos ? name.substr(close + 2)
                                                                           : name;
}

// Whether the index stops inside the station file of its last row, before (code, slot): cut at
// the end of a row. Its rows run in order to the end of that file; a station elsewhere may go
// without a row (its zone is then the station file's).
bool endsBefore(const StationIndex& index, int code, int slot) {
    const std::optional<StationIndex::Key>& last = index.lastKey();
    return !last || (last->first == code && last->second < slot);
}

}  // namespace

std::string CatalogueStation::label() const {
    return subregionCode + "/" + std::to_string(slot);
}

int zoneMinutes(int16_t timeZone) {
    return std::abs(timeZone) > 20 ? static_cast<int>(std::nearbyint(timeZone * 0.6))
                                   : timeZone * 60;
}

std::string messagePath(std::string_view relative) {
    std::string path(relative);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

Catalogue loadCatalogue(const DataDirectory& data, const ProgramTables& tables,
                        const std::string& onlySubregion) {
    // Every row is checked, only the subregion's kept.
    std::optional<int> onlyCode;
    if (!onlySubregion.empty()) {
        onlyCode = -1;
        for (int code = 11; code <= 59; ++code)
            if (std::to_string(code) == onlySubregion) onlyCode = code;
    }
    StationIndexRead read = readStationIndex(data, onlyCode);
    if (!read.error.empty()) failDamaged(read.error);
    Catalogue catalogue;
    catalogue.indexed = read.index.has_value();
    auto table = std::make_unique<SubstationTable>();
    bool anyFile = false;
    for (int code = 11; code <= 59; ++code) {
        const std::string codeText = std::to_string(code);
        if (subregionName(tables, code).empty()) continue;
        if (!onlySubregion.empty() && codeText != onlySubregion) continue;
        const std::string fileName = subregionFileName(codeText);
        // A data directory may hold only some subregions; a file that is there must be sound,
        // and a link in its place that leads elsewhere is a file that cannot be read.
        const bool found = data.find(fileName).has_value();
        const std::optional<std::string> refused = found ? std::nullopt : data.refusal(fileName);
        if (onlySubregion.empty() && !found && !refused) continue;
        const std::string where = messagePath(fileName) + " in " + safeText(data.root().string());
        if (!loadSubregionFile(data, fileName, *table))
            failDamaged("cannot read the station file " + where +
                        (refused ? ": it is " + *refused : ""));
        anyFile = true;
        const int count = listLength(*table);
        if (!onlySubregion.empty()) catalogue.stations.reserve(static_cast<size_t>(count));
        for (int slot = 1; slot <= count; ++slot) {
            CatalogueStation s;
            s.subregionCode = codeText;
            s.subregionName = withoutMenuNumber(subregionName(tables, code));
            s.slot = slot;
            s.record = table->slots[static_cast<size_t>(slot)];
            s.name = displayText(s.record.name);
            s.position =
                GeoPosition{signedPairValue(s.record.latitudeDegrees, s.record.latitudeMinutes),
                            signedPairValue(s.record.longitudeDegrees, s.record.longitudeMinutes)};
            s.standardOffsetMinutes = zoneMinutes(s.record.timeZone);
            if (read.index && endsBefore(*read.index, code, slot))
                failDamaged(std::string(STATION_INDEX_FILE) + ": ends at line " +
                            std::to_string(read.index->lastLine()) +
                            ", without a row for station " + s.label() +
                            " or any after it (cut short)");
            if (read.index) {
                const StationIndexRow* row = read.index->find(code, slot);
                // A row for another station (a stale index) is not used.
                if (row && row->reference == s.record.referenceStation) {
                    if (row->position) s.position = *row->position;
                    s.id = asciiText(row->id);
                    s.zoneName = asciiText(row->zoneName);
                    s.datum = asciiText(row->datum);
                }
            }
            catalogue.stations.push_back(std::move(s));
        }
    }
    if (!anyFile)
        failDamaged("no station file (SUBSTA/SUBREG.11 to SUBSTA/SUBREG.59) in " +
                    safeText(data.root().string()));
    return catalogue;
}

}  // namespace tw
