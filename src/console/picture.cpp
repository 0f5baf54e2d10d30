#include "console/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace tw {

namespace {

struct Field {
    bool plus = false;  // leading "+": the sign is always printed
    int before = 0;     // "#" positions before the point
    bool point = false;
    int after = 0;  // "#" positions after the point
    int width() const { return (plus ? 1 : 0) + before + (point ? 1 : 0) + after; }
};

// Where a field starts at position i, its length in the picture; 0 when none starts there.
size_t fieldAt(std::string_view p, size_t i, Field& f) {
    f = Field{};
    size_t j = i;
    if (j < p.size() && p[j] == '+') {
        f.plus = true;
        ++j;
    }
    while (j < p.size() && p[j] == '#') {
        ++f.before;
        ++j;
    }
    if (j < p.size() && p[j] == '.' && (f.before > 0 || (j + 1 < p.size() && p[j + 1] == '#'))) {
        f.point = true;
        ++j;
        while (j < p.size() && p[j] == '#') {
            ++f.after;
            ++j;
        }
    }
    if (f.before == 0 && f.after == 0) return 0;
    return j - i;
}

// The magnitude as decimal digits with `after` decimals, halves rounded away from zero.
// Whole values are exact; others are taken at single precision, the precision they carry.
std::string decimalDigits(double magnitude, int after) {
    char buf[400];
    if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", magnitude);
        std::string s = buf;
        if (after > 0) s += "." + std::string(static_cast<size_t>(after), '0');
        return s;
    }
    // Seven significant digits, then decimal rounding to the field.
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(static_cast<float>(magnitude)));
    std::string text = buf;  // d.dddddde±XX
    size_t e = text.find('e');
    int exponent = std::stoi(text.substr(e + 1));
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);  // 7 digits
    // digits[k] has weight 10^(exponent - k); v[top - w] holds the digit of weight 10^w.
    const int top = std::max(exponent, 0);
    std::vector<int> v(static_cast<size_t>(top + 1 + after), 0);
    for (int k = 0; k < 7; ++k) {
        int w = exponent - k;
        if (w >= -after && w <= top) v[static_cast<size_t>(top - w)] = digits[k] - '0';
    }
    int roundAt = exponent + after + 1;
    if (roundAt >= 0 && roundAt < 7 && digits[roundAt] >= '5') {
        int k = static_cast<int>(v.size()) - 1;
        while (k >= 0 && v[k] == 9) v[k--] = 0;
        if (k >= 0)
            ++v[k];
        else
            v.insert(v.begin(), 1);
    }
    std::string s;
    size_t intLen = v.size() - static_cast<size_t>(after);
    size_t first = 0;
    while (first + 1 < intLen && v[first] == 0) ++first;
    for (size_t k = first; k < intLen; ++k) s += static_cast<char>('0' + v[k]);
    if (after > 0) {
        s += '.';
        for (size_t k = intLen; k < v.size(); ++k) s += static_cast<char>('0' + v[k]);
    }
    return s;
}

std::string formatField(const Field& f, double value) {
    const bool negative = value < 0;
    std::string digits = decimalDigits(std::fabs(value), f.point ? f.after : 0);
    if (f.point && f.after == 0) digits += '.';
    // Without "#" before the point a whole part of 0 is left out.
    if (f.before == 0 && digits.rfind("0.", 0) == 0) digits.erase(0, 1);
    std::string sign = f.plus ? (negative ? "-" : "+") : (negative ? "-" : "");
    std::string number = sign + digits;
    if (static_cast<int>(number.size()) > f.width()) return "%" + number;
    return std::string(static_cast<size_t>(f.width()) - number.size(), ' ') + number;
}

}  // namespace

std::string formatPicture(std::string_view picture, std::initializer_list<double> values) {
    std::string out;
    auto next = values.begin();
    bool hasField = false;
    while (true) {
        for (size_t i = 0; i < picture.size();) {
            Field f;
            size_t len = fieldAt(picture, i, f);
            if (len == 0) {
                out += picture[i++];
                continue;
            }
            hasField = true;
            if (next == values.end()) return out;
            out += formatField(f, *next++);
            i += len;
        }
        // More values than fields: the picture is used again from its start.
        if (!hasField || next == values.end()) return out;
    }
}

std::string plainNumber(double value) {
    const float single = static_cast<float>(value);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(single));
    std::string text = buf;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    // Whole parts of 0 are not printed: 0.5 prints as .5, the way the console always has.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    return (negative ? "-" : " ") + text + " ";
}

}  // namespace tw
