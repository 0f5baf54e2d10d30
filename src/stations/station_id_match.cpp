/*
 * Compares a typed id with a station's own, whole first, then from after the first slash.
 */
#include "stations/station_id_match.h"

#include "common/ascii_case.h"

namespace tw {

IdMatch matchStationId(std::string_view own, std::string_view typed) {
    // Otherwise an empty typed id would match a station without one as WHOLE.
    if (own.empty()) return IdMatch::NONE;
    if (sameIgnoringAsciiCase(own, typed)) return IdMatch::WHOLE;
    const size_t slash = own.find('/');
    if (slash != std::string_view::npos && sameIgnoringAsciiCase(own.substr(slash + 1), typed))
        return IdMatch::BARE;
    return IdMatch::NONE;
}

}  // namespace tw
