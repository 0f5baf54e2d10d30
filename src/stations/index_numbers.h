#pragma once
// The numbers of the index files' fields: the whole field is the number, or it is none.
#include <optional>
#include <string_view>

namespace tw {

// An optional sign and digits that fit an int.
std::optional<int> wholeNumberField(std::string_view text);
// A fixed-point decimal, finite and at most limit either way.
std::optional<double> decimalField(std::string_view text, double limit);

}  // namespace tw
