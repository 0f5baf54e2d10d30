#include <cmath>
#include <string>

#include "console/line_input.h"
#include "driver/dialog.h"

namespace tw {

long subregionIndex(std::string_view regionText, std::string_view subregionText) {
    const std::string code = std::string(regionText) + std::string(subregionText);
    const double value = std::nearbyint(leadingNumber(code));
    // Anything that is no index of the table looks up no name.
    if (!(value >= 0 && value <= 60)) return -1;
    return static_cast<long>(value);
}

}  // namespace tw
