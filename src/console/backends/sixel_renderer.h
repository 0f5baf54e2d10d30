#pragma once
// The framebuffer as a sixel image for terminals that show them.
#include <string>
#include <vector>

#include "console/graphics.h"

namespace tw {

// The image scaled down (never up) to fit maxWidth x maxHeight pixels; lines stay visible
// because a scaled pixel takes any set colour of the pixels it covers.
std::vector<uint8_t> scaleToFit(const Graphics& graphics, int maxWidth, int maxHeight, int& width,
                                int& height);

// The sixel sequence (DCS ... ST) of the framebuffer scaled to fit; empty when libsixel fails.
std::string encodeSixel(const Graphics& graphics, int maxWidth, int maxHeight);

}  // namespace tw
