/*
 * Parses the number fields of the index files strictly: text that is empty, has characters left
 * over or does not fit gives no value rather than a partial one.
 */
#include "stations/index_numbers.h"

#include <charconv>
#include <cmath>

namespace tw {

std::optional<int> wholeNumberField(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> decimalField(std::string_view text, double limit) {
    double value = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The limit itself passes; NaN needs the finite test, as it compares greater than nothing.
    if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
    return value;
}

}  // namespace tw
