#pragma once
// The names a datum option takes: a level the station lists, or chart for its chart datum; the
// database's ranges and intervals are named so that asking for one says what it is.
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// The chart datum of each station, whatever its name.
inline constexpr const char* CHART_DATUM_WORD = "chart";

// What a name that is no level stands for ("the great diurnal range"); empty for any other
// name. Any case.
std::optional<std::string> notLevelMeaning(std::string_view name);

// The name in capitals, as the database spells its datums ("msl" -> "MSL").
std::string datumSpelling(std::string_view name);

}  // namespace tw
