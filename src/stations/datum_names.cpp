#include "stations/datum_names.h"

#include <array>
#include <utility>

#include "common/ascii_case.h"

namespace tw {

namespace {

// The same table as the data import's, which leaves these out of the datum index.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> NOT_LEVELS = {{
    {"GT", "the great diurnal range"},
    {"MN", "the mean range"},
    {"DHQ", "the mean diurnal high water inequality"},
    {"DLQ", "the mean diurnal low water inequality"},
    {"HWI", "the Greenwich high water interval"},
    {"LWI", "the Greenwich low water interval"},
    {"CRD_OFFSET", "the Columbia River datum's offset"},
}};

}  // namespace

std::string datumSpelling(std::string_view name) {
    return upperAscii(name);
}

std::optional<std::string> notLevelMeaning(std::string_view name) {
    const std::string spelt = datumSpelling(name);
    for (const auto& [level, meaning] : NOT_LEVELS)
        if (spelt == level) return std::string(meaning);
    return std::nullopt;
}

}  // namespace tw
