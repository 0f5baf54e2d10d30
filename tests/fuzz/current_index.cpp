// The current station index reader on any file content: the catalogue is read or the fault
// named, and a read catalogue holds only what its readers rely on: positions, directions,
// differences and ratios within range, plain constants stems, and every subordinate on the
// constants of a reference station among them.
#include "stations/current_index.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "files/data_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tw::CurrentIndexRead read = tw::parseCurrentIndex(text);
    if (read.catalogue.has_value() == !read.error.empty()) abort();
    if (!read.catalogue) return 0;
    std::set<std::string> stems;
    for (const tw::CurrentStation& s : read.catalogue->stations)
        if (s.reference) stems.insert(s.constantsStem);
    for (const tw::CurrentStation& s : read.catalogue->stations) {
        if (s.id.empty() || s.name.empty()) abort();
        if (!(std::fabs(s.position.latitude) <= 90) || !(std::fabs(s.position.longitude) <= 180))
            abort();
        for (const std::optional<double>& d : {s.floodDirection, s.ebbDirection})
            if (d && !(*d >= 0 && *d < 360)) abort();
        if (!tw::DataDirectory::isPlainName(s.constantsStem) || !stems.count(s.constantsStem))
            abort();
        if (s.reference) continue;
        if (s.differences.largestMinutes() > 24 * 60) abort();
        for (double ratio : {s.differences.floodSpeedRatio, s.differences.ebbSpeedRatio})
            if (!(ratio >= 0 && ratio <= 100)) abort();
    }
    return 0;
}
