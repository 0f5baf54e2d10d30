#pragma once
// The embedded bitmap fonts, indexed by code-page-437 byte; each row byte has its leftmost
// pixel in the high bit.
#include <array>
#include <cstdint>

namespace tw {

extern const std::array<std::array<uint8_t, 16>, 256> FONT_8X16;
extern const std::array<std::array<uint8_t, 8>, 256> FONT_8X8;

}  // namespace tw
