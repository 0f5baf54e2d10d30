// The drawing module: a page on a cairo surface (PNG, SVG or PDF), its text set by pango in
// DejaVu Sans, and the module's entry point.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "modules/drawing_module.h"

namespace {

// Metrics unhinted, so that a text takes the same room on every surface and at every size.
void setFontOptions(PangoContext* context, tw::DrawingSurface surface) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Subpixel antialiasing would colour the edges of the letters to suit one kind of screen.
    if (surface == tw::DrawingSurface::PNG)
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

// One object is both the drawing and its canvas. SVG and PDF bytes go out through write() as cairo
// produces them, a PNG's only in finish(), so no output is complete before finish() has returned
// an empty string.
class CairoDrawing final : public tw::Drawing, public tw::Canvas {
  public:
    CairoDrawing(const tw::DrawingPage& page, tw::DrawingOutput output)
        : page_(page), output_(std::move(output)) {
        // Used by the PDF alone, whose surface is measured in points: a page 1000 units wide at
        // 0.5 points per unit is 500 points wide, and the scale set below lets callers go on
        // drawing in units.
        const double pointsWide = page.width * page.pointsPerUnit;
        const double pointsHigh = page.height * page.pointsPerUnit;
        switch (page.surface) {
            case tw::DrawingSurface::PNG:
                surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                                      static_cast<int>(std::lround(page.width)),
                                                      static_cast<int>(std::lround(page.height)));
                break;
            case tw::DrawingSurface::SVG:
                surface_ = cairo_svg_surface_create_for_stream(&CairoDrawing::write, this,
                                                               page.width, page.height);
                cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PX);
                break;
            case tw::DrawingSurface::PDF:
                surface_ = cairo_pdf_surface_create_for_stream(&CairoDrawing::write, this,
                                                               pointsWide, pointsHigh);
                cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE,
                                               page.title.c_str());
                cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR,
                                               "tidewatch " TIDEWATCH_VERSION);
                break;
        }
        cr_ = cairo_create(surface_);
        if (page.surface == tw::DrawingSurface::PDF)
            cairo_scale(cr_, page.pointsPerUnit, page.pointsPerUnit);
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        setFontOptions(context_, page.surface);
        // Takes over the transformation and surface of cr_, so it has to come after the scale is
        // set.
        pango_cairo_update_context(cr_, context_);
        paper();
    }

    ~CairoDrawing() override {
        forgetLayouts();
        g_object_unref(context_);
        g_object_unref(fontMap_);
        // The context holds a reference to the surface, so it goes first; the surface's own
        // destroy is then the one that ends it.
        cairo_destroy(cr_);
        // A drawing given up part-way still ends its surface, and writes nothing more.
        failed_ = true;
        cairo_surface_destroy(surface_);
    }

    // cairo keeps this object's address as the closure of its stream, so the object must stay
    // where it was built.
    CairoDrawing(const CairoDrawing&) = delete;
    CairoDrawing& operator=(const CairoDrawing&) = delete;

    tw::Canvas& canvas() override { return *this; }

    void nextPage() override {
        cairo_show_page(cr_);
        // An open clip holds across the page change and would limit the white to its own area, so
        // clips should be closed before nextPage().
        paper();
    }

    std::string finish() override {
        if (page_.surface == tw::DrawingSurface::PNG && cairo_status(cr_) == CAIRO_STATUS_SUCCESS)
            cairo_surface_write_to_png_stream(surface_, &CairoDrawing::write, this);
        // Finishing can still push bytes through write(), so failed_ and the statuses are read
        // only after it. A refused write is reported first, as cairo's own status would then only
        // repeat it.
        cairo_surface_finish(surface_);
        if (failed_) return "the drawing's bytes could not be written";
        cairo_status_t status = cairo_status(cr_);
        if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
        if (status != CAIRO_STATUS_SUCCESS)
            return std::string("the drawing failed: ") + cairo_status_to_string(status);
        return {};
    }

    void setColour(const tw::Colour& c) override {
        cairo_set_source_rgba(cr_, c.red, c.green, c.blue, c.alpha);
    }
    void setLineWidth(double width) override { cairo_set_line_width(cr_, width); }
    void setDash(std::span<const double> lengths) override {
        // An empty span gives a count of 0, which makes the line solid again.
        cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), 0.0);
    }
    void moveTo(double x, double y) override { cairo_move_to(cr_, x, y); }
    void lineTo(double x, double y) override { cairo_line_to(cr_, x, y); }
    void closePath() override { cairo_close_path(cr_); }
    void rectangle(double x, double y, double w, double h) override {
        cairo_rectangle(cr_, x, y, w, h);
    }
    // Angles are in radians. With a current point cairo draws a line from it to the arc's start;
    // newSubPath() beforehand prevents that.
    void arc(double x, double y, double radius, double from, double to) override {
        cairo_arc(cr_, x, y, radius, from, to);
    }
    void newSubPath() override { cairo_new_sub_path(cr_); }
    // Stroke and fill both use up the path: a shape that needs both is traced twice.
    void stroke() override { cairo_stroke(cr_); }
    void fill() override { cairo_fill(cr_); }
    // Clips nest, each narrowing the one before. The rectangle joins whatever path is open and the
    // clip consumes it all, so no path should be under way here.
    void clip(double x, double y, double w, double h) override {
        cairo_save(cr_);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_clip(cr_);
        ++clips_;
    }
    void unclip() override {
        // A restore without its save would put the context into an error state, which ends all
        // further drawing.
        if (clips_ == 0) return;
        // The colour, line and dash set inside the clip stay set.
        cairo_pattern_t* source = cairo_pattern_reference(cairo_get_source(cr_));
        const double width = cairo_get_line_width(cr_);
        const int count = cairo_get_dash_count(cr_);
        std::vector<double> dashes(static_cast<size_t>(count));
        cairo_get_dash(cr_, dashes.data(), nullptr);
        // Restoring drops the clip but also brings back the older source, width and dashes, so
        // they are read before it.
        cairo_restore(cr_);
        --clips_;
        cairo_set_source(cr_, source);
        cairo_pattern_destroy(source);
        cairo_set_line_width(cr_, width);
        cairo_set_dash(cr_, dashes.data(), count, 0.0);
    }

    tw::TextSize measure(std::string_view text, const tw::Font& font) override {
        const SetText& set = layout(text, font);
        return set.size;
    }

    // x and y are the top left corner of the text's box, not its baseline: for a baseline at 100
    // and a measured ascent to it of 12, y is 88.
    void text(double x, double y, std::string_view text, const tw::Font& font) override {
        PangoLayout* layout = this->layout(text, font).layout;
        cairo_move_to(cr_, x, y);
        pango_cairo_show_layout(cr_, layout);
        // Drops the current point, so that a following lineTo does not start at the text; a path
        // begun before the text is lost too.
        cairo_new_path(cr_);
    }

  private:
    static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
        auto* self = static_cast<CairoDrawing*>(closure);
        // After one refusal output_ is not called again, so the receiver never gets bytes that
        // follow a gap.
        if (self->failed_) return CAIRO_STATUS_WRITE_ERROR;
        if (!self->output_(std::string_view(reinterpret_cast<const char*>(data), length))) {
            self->failed_ = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        return CAIRO_STATUS_SUCCESS;
    }

    // A page begins white.
    void paper() {
        cairo_save(cr_);
        cairo_set_source_rgb(cr_, 1.0, 1.0, 1.0);
        cairo_paint(cr_);
        cairo_restore(cr_);
    }

    // A text set once in its font and kept: the tables' pages repeat the same times, heights
    // and names many times over, and setting text is most of their drawing's work.
    struct SetText {
        PangoLayout* layout = nullptr;
        tw::TextSize size;
    };

    // The reference holds until a later call empties the cache; measure() and text() use it at
    // once and keep nothing.
    const SetText& layout(std::string_view text, const tw::Font& font) {
        // The text comes last, after a newline the prefix cannot contain, so different fonts and
        // texts cannot share a key.
        std::string key = std::to_string(font.size) + (font.bold ? "b" : "r") + '\n';
        key += text;
        if (const auto found = layouts_.find(key); found != layouts_.end()) return found->second;
        // The cache is emptied whole, before the new layout is made: with 4096 kept, the next new
        // text starts it afresh.
        if (layouts_.size() >= MOST_LAYOUTS_KEPT) forgetLayouts();
        PangoLayout* layout = pango_layout_new(context_);
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family_static(description, "DejaVu Sans");
        pango_font_description_set_weight(description,
                                          font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        // An absolute size is in drawing units, not points, counted in 1024ths: size 12 becomes
        // 12288.
        pango_font_description_set_absolute_size(description, font.size * PANGO_SCALE);
        pango_layout_set_font_description(layout, description);
        pango_font_description_free(description);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        PangoRectangle logical;
        // The logical box, not the ink, and converted back from 1024ths: a width of 51200 is 50
        // units.
        pango_layout_get_extents(layout, nullptr, &logical);
        const tw::TextSize size{
            static_cast<double>(logical.width) / PANGO_SCALE,
            static_cast<double>(logical.height) / PANGO_SCALE,
            static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE};
        return layouts_.emplace(std::move(key), SetText{layout, size}).first->second;
    }

    void forgetLayouts() {
        // The map owns one reference to each layout, and SetText has no destructor to release it.
        for (auto& [key, set] : layouts_) g_object_unref(set.layout);
        layouts_.clear();
    }

    static constexpr size_t MOST_LAYOUTS_KEPT = 4096;

    tw::DrawingPage page_;
    tw::DrawingOutput output_;
    bool failed_ = false;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::unordered_map<std::string, SetText> layouts_;
    // Saves made by clip() and not yet undone by unclip().
    int clips_ = 0;
};

class CairoModule final : public tw::DrawingModule {
  public:
    std::unique_ptr<tw::Drawing> open(const tw::DrawingPage& page,
                                      tw::DrawingOutput output) const override {
        return std::make_unique<CairoDrawing>(page, std::move(output));
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const void* tidewatch_drawing_module(
    const char* programVersion) {
    static const CairoModule cairoModule;
    // Converted to the base before it becomes a void pointer, which carries no type to adjust by
    // when it is cast back.
    const tw::DrawingModule* module = &cairoModule;
    return std::strcmp(programVersion, TIDEWATCH_VERSION) == 0 ? module : nullptr;
}
