#include "common/number_text.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <vector>

namespace tw {

namespace {

// The digits of the largest double in fixed form, its sign and point.
constexpr int MAX_WHOLE_CHARS = std::numeric_limits<double>::max_exponent10 + 3;

// The digits of |value| (a long's magnitude included), without a sign.
std::string_view magnitudeDigits(long value, char (&text)[24]) {
    const unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    const auto [end, ec] = std::to_chars(text, text + sizeof text, magnitude);
    (void)ec;  // 20 digits at most
    return std::string_view(text, static_cast<size_t>(end - text));
}

}  // namespace

void appendFixed(std::string& out, double value, int decimals) {
    char text[MAX_WHOLE_CHARS + 64];
    if (decimals <= 60) {
        const auto [end, ec] =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        if (ec == std::errc()) {
            out.append(text, end);
            return;
        }
    }
    std::vector<char> big(static_cast<size_t>(MAX_WHOLE_CHARS + decimals + 2));
    const auto [end, ec] = std::to_chars(big.data(), big.data() + big.size(), value,
                                         std::chars_format::fixed, decimals);
    (void)ec;  // room for every digit
    out.append(big.data(), end);
}

void appendZeroPadded(std::string& out, long value, int width) {
    char text[24];
    const std::string_view digits = magnitudeDigits(value, text);
    if (value < 0) out += '-';
    const int sign = value < 0 ? 1 : 0;
    if (width > static_cast<int>(digits.size()) + sign)
        out.append(static_cast<size_t>(width - sign) - digits.size(), '0');
    out += digits;
}

void appendPadded(std::string& out, long value, int width) {
    char text[24];
    const std::string_view digits = magnitudeDigits(value, text);
    const size_t length = digits.size() + (value < 0 ? 1 : 0);
    if (width > static_cast<int>(length)) out.append(static_cast<size_t>(width) - length, ' ');
    if (value < 0) out += '-';
    out += digits;
}

std::optional<int> plainWholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void appendFixedText(std::string& out, double value, int decimals) {
    const size_t from = out.size();
    appendFixed(out, value, decimals);
    if (out[from] == '-' && out.find_first_not_of("-0.", from) == std::string::npos)
        out.erase(from, 1);
}

std::string fixedText(double value, int decimals) {
    std::string text;
    appendFixedText(text, value, decimals);
    return text;
}

}  // namespace tw
