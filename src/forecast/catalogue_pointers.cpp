#include "forecast/catalogue_pointers.h"

#include "common/safe_text.h"
#include "stations/current_choice.h"
#include "stations/station_id_match.h"
#include "stations/station_index.h"

namespace tw {

std::optional<std::string> currentStationPointer(const DataDirectory& data, const std::string& id) {
    const CurrentIndexRead read = readCurrentIndex(data);
    if (!read.catalogue) return std::nullopt;
    const CurrentStation* s = findCurrentStation(*read.catalogue, id);
    if (!s) return std::nullopt;
    return s->id + " is a current station: tidewatch currents --station-id " + s->id;
}

std::optional<std::string> tideStationPointer(const DataDirectory& data, const std::string& id) {
    const StationIndexRead read = readStationIndex(data);
    if (!read.index) return std::nullopt;
    std::optional<std::string> bare;
    int bareCount = 0;
    for (const auto& [key, row] : read.index->rows()) {
        const std::string own = asciiText(row.id);
        const IdMatch match = matchStationId(own, id);
        if (match == IdMatch::WHOLE) {
            bare = own;
            bareCount = 1;
            break;
        }
        if (match == IdMatch::BARE && bare != own) {
            bare = own;
            ++bareCount;
        }
    }
    if (bareCount != 1) return std::nullopt;
    return *bare + " is a tide station: tidewatch predict --station-id " + *bare;
}

}  // namespace tw
