#pragma once
// The paths an SVG file draws (not its glyphs' outlines), read with expat: what each strokes or
// fills, and its points subpath by subpath.
#include <string>
#include <vector>

namespace tw::test {

struct SvgPoint {
    double x = 0.0;
    double y = 0.0;
};

struct SvgPath {
    std::string style;
    std::vector<std::vector<SvgPoint>> subpaths;  // M and L points; a C curve's end point

    bool stroked() const { return style.find("stroke:rgb") != std::string::npos; }
    size_t points() const;
};

// A test failure when the text is not well-formed XML.
std::vector<SvgPath> svgPaths(const std::string& svg);

}  // namespace tw::test
