#pragma once
// "did you mean ...": the name nearest to a misspelt one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

// The name that a few edits (letters put in, left out, changed or swapped) make of typed; the
// nearest, the first of equals; empty when none is near enough to be a slip.
std::optional<std::string> closestName(std::string_view typed,
                                       const std::vector<std::string>& names);

}  // namespace tw
