#pragma once
// Pictures and printed pages (cairo and pango, which bring glib, harfbuzz, fontconfig and
// freetype) as the program loads them: from a module, so that only a run that draws a chart
// or tables maps those libraries. One drawing code, three surfaces.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tw {

enum class DrawingSurface : uint8_t { PNG, SVG, PDF };

struct Colour {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 1.0;
};

// DejaVu Sans through fontconfig; size in the drawing's units.
struct Font {
    double size = 10.0;
    bool bold = false;
};

// A line of text as it is set: its width, its line height, and its baseline below its top.
struct TextSize {
    double width = 0.0;
    double height = 0.0;
    double baseline = 0.0;
};

// Where the drawing goes: on a page of width x height units; a PDF page is that many units
// times pointsPerUnit points, a PNG that many pixels, an SVG that many px.
struct DrawingPage {
    DrawingSurface surface = DrawingSurface::PNG;
    double width = 0.0;
    double height = 0.0;
    double pointsPerUnit = 1.0;
    std::string title;  // the PDF's and SVG's document title
};

// Paths are built and then stroked or filled; coordinates from the page's top left.
class Canvas {
  public:
    virtual void setColour(const Colour& colour) = 0;
    virtual void setLineWidth(double width) = 0;
    // On and off lengths; none for a solid line.
    virtual void setDash(std::span<const double> lengths) = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void closePath() = 0;
    virtual void rectangle(double x, double y, double width, double height) = 0;
    // From angle `from` to `to` (radians, clockwise on the page from the x axis), joined to the
    // path so far.
    virtual void arc(double x, double y, double radius, double from, double to) = 0;
    // A new subpath that does not join the last one.
    virtual void newSubPath() = 0;
    virtual void stroke() = 0;
    virtual void fill() = 0;
    // Later drawing only inside the rectangle, until unclip.
    virtual void clip(double x, double y, double width, double height) = 0;
    virtual void unclip() = 0;
    virtual TextSize measure(std::string_view text, const Font& font) = 0;
    // One line of text (no markup), its top left at x, y. It ends the path being built.
    virtual void text(double x, double y, std::string_view text, const Font& font) = 0;

  protected:
    ~Canvas() = default;
};

class Drawing {
  public:
    virtual ~Drawing() = default;
    virtual Canvas& canvas() = 0;
    // The page so far is done and a blank one follows (PDF).
    virtual void nextPage() = 0;
    // Ends the drawing and writes what is left. Empty when every byte was written and the
    // surface had no fault; else why not, in one line. Nothing is written after a fault.
    virtual std::string finish() = 0;
};

// Takes the drawing's bytes as the surface gives them; false when they could not be written,
// which ends the drawing.
using DrawingOutput = std::function<bool(std::string_view bytes)>;

class DrawingModule {
  public:
    virtual std::unique_ptr<Drawing> open(const DrawingPage& page, DrawingOutput output) const = 0;

  protected:
    ~DrawingModule() = default;
};

// Loaded on first use; throws ModuleUnavailable.
const DrawingModule& drawingModule();

}  // namespace tw
