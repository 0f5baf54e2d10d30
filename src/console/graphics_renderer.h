#pragma once
// One way of showing the framebuffer: the bytes it becomes for one output (text rows, a sixel
// sequence, a PNG file). The graph is drawn once into Graphics; each output only renders it.
#include <string>

#include "console/graphics.h"

namespace tw {

class GraphicsRenderer {
  public:
    virtual ~GraphicsRenderer() = default;
    // Empty when the output cannot be made.
    virtual std::string render(const Graphics& graphics) const = 0;
};

// Written beside path and renamed, so a failed write never leaves half a file; false (and
// nothing left behind) when bytes is empty or the file cannot be written.
bool writeFileReplacing(const std::string& path, const std::string& bytes);

}  // namespace tw
