/*
 * Gives the paper sizes in points and draws the footer of the tables' pages. Text goes through
 * drawText, which sets the colour before each string, so a caller need not know what colour the
 * canvas was left with.
 */
#include "reports/tables_frame.h"

#include "reports/text_fitting.h"

namespace tw {

namespace {

struct Paper {
    PaperSize size;
    PaperPage page;
};

// ISO 216 A4 (210 x 297 mm) and US letter (8.5 x 11 in), in points.
constexpr Paper PAPERS[] = {
    {PaperSize::A4, {595.276, 841.890}},
    {PaperSize::LETTER, {612.0, 792.0}},
};

}  // namespace

PaperPage paperPage(PaperSize paper) {
    for (const Paper& p : PAPERS)
        if (p.size == paper) return p.page;
    // A size missing from the table falls back to its first entry, A4.
    return PAPERS[0].page;
}

void drawText(Canvas& c, double x, double y, const std::string& text, const Font& font,
              const Colour& colour) {
    c.setColour(colour);
    c.text(x, y, text, font);
}

void drawTablesFooter(Canvas& c, const TablesPage& page) {
    const PaperPage paper = paperPage(page.paper);
    const Font font{7.5, false};
    const std::string number =
        "Page " + std::to_string(page.number) + " of " + std::to_string(page.count);
    // Measured first, because the number is set against the right margin and its width limits the
    // source text.
    const double numberWidth = c.measure(number, font).width;
    const double y = paper.height - 28.0;
    c.setColour(PAGE_RULE);
    c.setLineWidth(0.5);
    c.setDash({});
    c.moveTo(PAGE_MARGIN, y - 4.0);
    c.lineTo(paper.width - PAGE_MARGIN, y - 4.0);
    c.stroke();
    std::string source = page.sourceNote.empty() ? "" : page.sourceNote + " ";
    source += "Predicted by tidewatch " TIDEWATCH_VERSION "; not for navigation.";
    // The text gets what the margins, the number and a gap of 12 points leave: on A4 with a number
    // 50 points wide, 595.276 - 72 - 50 - 12 = 461.276.
    const FittedText fitted =
        fittedText(c, source, font, paper.width - 2 * PAGE_MARGIN - numberWidth - 12.0);
    drawText(c, PAGE_MARGIN, y, fitted.text, fitted.font, PAGE_SOFT_INK);
    drawText(c, paper.width - PAGE_MARGIN - numberWidth, y, number, font, PAGE_SOFT_INK);
}

}  // namespace tw
