#pragma once
// Numbers appended to a text as printf writes them, through std::to_chars: no format string,
// no locale and no temporary text for each number of a long output.
#include <optional>
#include <string>
#include <string_view>

namespace tw {

// printf("%.*f", decimals, value), infinities and NaN included.
void appendFixed(std::string& out, double value, int decimals);
// printf("%0*ld", width, value).
void appendZeroPadded(std::string& out, long value, int width);
// printf("%*ld", width, value).
void appendPadded(std::string& out, long value, int width);

// Digits alone, at most nine of them (no sign, no blanks); empty for anything else.
std::optional<int> plainWholeNumber(std::string_view text);

// printf("%.*f") without a negative zero.
std::string fixedText(double value, int decimals);
void appendFixedText(std::string& out, double value, int decimals);

}  // namespace tw
