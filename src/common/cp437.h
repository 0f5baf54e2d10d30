#pragma once
// Code page 437 as the screen draws it: 1..31 and 127 are symbols, 0 is a blank; never a
// control character.
#include <cstdint>

namespace tw {

char32_t cp437ToUnicode(uint8_t byte);

}  // namespace tw
