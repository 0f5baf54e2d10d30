#include "stations/station_place.h"

#include "common/safe_text.h"

namespace tw {

std::vector<std::string> placeList(std::string_view field) {
    std::vector<std::string> names;
    while (!field.empty()) {
        const size_t bar = field.find(PLACE_LIST_SEPARATOR);
        const std::string_view name = field.substr(0, bar);
        if (!name.empty()) names.push_back(safeText(name));
        if (bar == std::string_view::npos) break;
        field.remove_prefix(bar + 1);
    }
    return names;
}

}  // namespace tw
