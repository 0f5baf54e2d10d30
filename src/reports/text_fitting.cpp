/*
 * Fits text to a width by measuring it on the canvas in the font it is to be drawn in: a single
 * line is shrunk once and then cut, a paragraph is broken at its spaces.
 */
#include "reports/text_fitting.h"

namespace tw {

namespace {

void dropLastCharacter(std::string& text) {
    // UTF-8 continuation bytes have 10 as their top bits. They go first and the lead byte after
    // them, so a cut never leaves part of a character.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

}  // namespace

FittedText fittedText(Canvas& c, std::string text, Font font, double width) {
    if (c.measure(text, font).width <= width) return {std::move(text), font};
    font.size *= 0.85;
    if (c.measure(text, font).width <= width) return {std::move(text), font};
    while (!text.empty()) {
        dropLastCharacter(text);
        const std::string cut = text + "\u2026";
        if (c.measure(cut, font).width <= width) return {cut, font};
    }
    // Reached with an empty text, when not even the ellipsis alone fits.
    return {text, font};
}

std::vector<std::string> wrappedText(Canvas& c, const std::string& text, const Font& font,
                                     double width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        const std::string word = text.substr(at, space == std::string::npos ? space : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        // Spaces in a row give empty words; skipping them leaves one space between words.
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && c.measure(longer, font).width > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace tw
