#pragma once
// Names as words to compare: folded text (see name_folding.h) split at blanks, punctuation and
// hyphens, apostrophes dropped ("d'Or" is "dor"), and the usual abbreviations written out
// alike on both sides ("St Malo", "Saint-Malo": "saint malo").
#include <string>
#include <string_view>
#include <vector>

namespace tw {

std::vector<std::string> placeWords(std::string_view folded);

// The words in order, so that names with the same words in another order compare equal.
std::vector<std::string> sortedWords(std::vector<std::string> words);

}  // namespace tw
