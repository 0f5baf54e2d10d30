#pragma once
// How a typed id names a station's id: "noaa/9414290" whole, in any case, or bare as "9414290"
// (the part after the source's slash), which names it only where no other station has it too.
#include <string_view>

namespace tw {

enum class IdMatch { NONE, WHOLE, BARE };

IdMatch matchStationId(std::string_view own, std::string_view typed);

}  // namespace tw
