#pragma once
// Number formatting: pictures ("##:##", "+##.#", several fields in one picture) and plain numbers.
#include <initializer_list>
#include <string>
#include <string_view>

namespace tw {

// Fills the picture's fields from left to right; a number too wide for its field is printed
// whole with "%" in front; every character that is not part of a field is copied.
std::string formatPicture(std::string_view picture, std::initializer_list<double> values);

// A blank or minus sign, the digits (a fraction only when not whole), one trailing blank.
// Values are single precision, as the screens print them.
std::string plainNumber(double value);

}  // namespace tw
