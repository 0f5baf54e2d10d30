#pragma once
// The text of PDF files the program wrote, as poppler's pdftotext reads it: each word with its
// box, or each page laid out as lines.
#include <string>
#include <vector>

namespace tw::test {

struct PdfWord {
    int page = 0;  // from 1
    double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
    std::string text;

    bool overlaps(const PdfWord& other, double tolerance) const {
        return page == other.page && xMin + tolerance < other.xMax &&
               other.xMin + tolerance < xMax && yMin + tolerance < other.yMax &&
               other.yMin + tolerance < yMax;
    }
};

// Every word of the file (pdftotext -bbox); a test failure when it cannot be read.
std::vector<PdfWord> pdfWords(const std::string& path);
// Each page's text as pdftotext -layout sets it.
std::vector<std::string> pdfPages(const std::string& path);
// The pages' sizes in points, from pdfinfo: "595.276 x 841.89".
std::string pdfPageSize(const std::string& path);

}  // namespace tw::test
