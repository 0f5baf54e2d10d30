#include "catalogue/substation_file.h"

#include <optional>

#include "files/data_items.h"

namespace tw {

std::string subregionFileName(std::string_view subregionCode) {
    return "SUBSTA\\SUBREG." + std::string(subregionCode);
}

bool loadSubregionFile(const DataDirectory& data, std::string_view fileName,
                       SubstationTable& table) {
    // Slots beyond a shorter file's end would otherwise still list an earlier file's stations.
    for (SubstationRecord& record : table.slots) record = SubstationRecord{};
    const std::optional<std::string> content = data.readFile(fileName);
    if (!content) return false;
    try {
        ItemReader reader(*content);
        for (size_t n = 1; n <= SUBREG_MAX_STATIONS; ++n) {
            SubstationRecord& r = table.slots[n];
            r.id = reader.readInt16();
            r.name = reader.readText();
            // The terminating line stays in its slot; a name on it is listed like a station.
            // A line cut short there is a record cut in its first line.
            if (reader.atEnd()) {
                if (reader.lastItemCut()) return false;
                break;
            }
            r.referenceStation = reader.readText();
            r.latitudeDegrees = reader.readInt16();
            r.latitudeMinutes = reader.readInt16();
            r.longitudeDegrees = reader.readInt16();
            r.longitudeMinutes = reader.readInt16();
            r.highWaterTimeHours = reader.readInt16();
            r.highWaterTimeMinutes = reader.readInt16();
            r.lowWaterTimeHours = reader.readInt16();
            r.lowWaterTimeMinutes = reader.readInt16();
            r.highWaterHeightRatio = reader.readInt16();
            r.highWaterHeightDifference = reader.readInt16();
            r.lowWaterHeightRatio = reader.readInt16();
            r.lowWaterHeightDifference = reader.readInt16();
            r.timeZone = reader.readInt16();
            r.noteLine = reader.readInt16();
        }
    } catch (const ReadError&) {
        return false;
    }
    return true;
}

}  // namespace tw
