#include "common/substation_record.h"

#include <algorithm>
#include <cstdlib>

namespace tw {

int listLength(const SubstationTable& table) {
    int n = 0;
    while (n + 1 <= STATION_SLOTS && !table.slots[static_cast<size_t>(n + 1)].name.empty()) ++n;
    return n;
}

double signedPairValue(int major, int minor) {
    if (major == 0) return minor / 60.0;
    const double magnitude = std::abs(major) + minor / 60.0;
    return major < 0 ? -magnitude : magnitude;
}

int16_t timeOffsetMinutes(int16_t hours, int16_t minutes) {
    if (minutes == UNKNOWN_VALUE) return UNKNOWN_VALUE;
    if (hours == 0) return minutes;
    const int32_t magnitude = std::abs(int32_t{hours}) * 60 + minutes;
    const int32_t value = hours < 0 ? -magnitude : magnitude;
    // Hours beyond any real station would overflow the 16-bit offset; hold them at its limit.
    return static_cast<int16_t>(std::clamp(value, int32_t{-32768}, int32_t{32767}));
}

}  // namespace tw
