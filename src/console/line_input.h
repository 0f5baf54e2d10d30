#pragma once
// Splitting a typed line answer into the expected items.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

enum class ItemKind { INTEGER, LONG, SINGLE, TEXT };

struct LineValue {
    std::string text;     // TEXT items as typed (leading blanks skipped)
    double number = 0.0;  // numeric items; INTEGER fits 16 bits, LONG 32 bits, SINGLE a float
};

// Nothing when the items do not fit (too few, too many, text for a number, out of range).
std::optional<std::vector<LineValue>> splitLineAnswer(std::string_view line,
                                                      std::initializer_list<ItemKind> kinds);

// Numeric value of the leading number of a text, 0 when there is none.
double leadingNumber(std::string_view text);

}  // namespace tw
