#include "forecast/catalogue_pointers.h"

#include "common/safe_text.h"
#include "stations/current_choice.h"
#include "stations/station_index.h"

namespace tw {

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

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
    const std::string wanted = lowerAscii(id);
    std::optional<std::string> bare;
    int bareCount = 0;
    for (const auto& [key, row] : read.index->rows()) {
        const std::string own = lowerAscii(asciiText(row.id));
        if (own.empty()) continue;
        if (own == wanted) {
            bare = asciiText(row.id);
            bareCount = 1;
            break;
        }
        const size_t slash = own.find('/');
        if (slash != std::string::npos && own.substr(slash + 1) == wanted &&
            bare != asciiText(row.id)) {
            bare = asciiText(row.id);
            ++bareCount;
        }
    }
    if (bareCount != 1) return std::nullopt;
    return *bare + " is a tide station: tidewatch predict --station-id " + *bare;
}

}  // namespace tw
