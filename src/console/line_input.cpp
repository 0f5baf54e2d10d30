#include "console/line_input.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace tw {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Length of the decimal number at the start of s (sign, digits, point, exponent); 0 if none.
size_t numberLength(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i;
}

double parseNumber(std::string_view s) {
    std::string text(s);
    for (char& c : text)
        if (c == 'd' || c == 'D') c = 'e';
    return std::strtod(text.c_str(), nullptr);
}

// The items of a line split at commas; a quoted item may hold commas.
std::vector<std::string> splitItems(std::string_view line) {
    std::vector<std::string> items;
    size_t i = 0;
    while (true) {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::string item;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') item += line[i++];
            if (i < line.size()) ++i;
            while (i < line.size() && isBlank(line[i])) ++i;
            // Text after the closing quote makes the answer unreadable.
            if (i < line.size() && line[i] != ',') return {};
        } else {
            while (i < line.size() && line[i] != ',') item += line[i++];
            while (!item.empty() && isBlank(item.back())) item.pop_back();
        }
        items.push_back(item);
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return items;
}

}  // namespace

std::optional<std::vector<LineValue>> splitLineAnswer(std::string_view line,
                                                      std::initializer_list<ItemKind> kinds) {
    std::vector<std::string> items = splitItems(line);
    if (items.size() != kinds.size()) return std::nullopt;
    std::vector<LineValue> values;
    auto kind = kinds.begin();
    for (const std::string& item : items) {
        LineValue v;
        v.text = item;
        if (*kind != ItemKind::TEXT) {
            // An empty item reads as 0.
            if (!item.empty()) {
                if (numberLength(item) != item.size()) return std::nullopt;
                double x = parseNumber(item);
                if (!std::isfinite(x)) return std::nullopt;
                switch (*kind) {
                    case ItemKind::INTEGER:
                        x = std::nearbyint(x);
                        if (x < -32768.0 || x > 32767.0) return std::nullopt;
                        break;
                    case ItemKind::LONG:
                        x = std::nearbyint(x);
                        if (x < -2147483648.0 || x > 2147483647.0) return std::nullopt;
                        break;
                    case ItemKind::SINGLE:
                        if (std::fabs(x) > std::numeric_limits<float>::max()) return std::nullopt;
                        x = static_cast<float>(x);
                        break;
                    case ItemKind::TEXT:
                        break;
                }
                v.number = x;
            }
        }
        values.push_back(std::move(v));
        ++kind;
    }
    return values;
}

double leadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    text.remove_prefix(i);
    size_t len = numberLength(text);
    if (len == 0) return 0.0;
    double x = parseNumber(text.substr(0, len));
    return std::isfinite(x) ? x : 0.0;
}

}  // namespace tw
