#include "reliability/support/screens.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace tw::test {

std::vector<std::string> screenRows(const std::string& output) {
    std::vector<std::string> rows;
    std::istringstream in(output);
    std::string line;
    while (rows.size() < 25 && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        while (!line.empty() && line.back() == ' ') line.pop_back();
        rows.push_back(line);
    }
    rows.resize(25);
    return rows;
}

std::vector<std::string> missingFileScreen(MissingFile kind, const std::string& detail) {
    std::string upper = detail;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const std::string plain = " " + detail + " ";
    std::vector<std::string> lines;
    switch (kind) {
        case MissingFile::STATION:
            lines = {"     Can't find the subdirectory SUBSTA",
                     " or the file SUBREG." + plain + ". Please verify that",
                     " the subdirectory is in the same directory",
                     "(or on the same diskette) as the main program",
                     "  and that the file SUBREG." + plain + " is in that ",
                     "              subdirectory.",
                     "     Pressing <ENTER> will return you",
                     "             to the system."};
            break;
        case MissingFile::REFERENCE:
            lines = {"    Can't find the subdirectory REFSTA",
                     " or the file " + upper + ".XHC. Please verify that",
                     "  the subdirectory is in the same directory",
                     "(or on the same diskette) as the main program",
                     "  and that the file " + upper + ".XHC is in that ",
                     "              subdirectory.",
                     "     Pressing <ENTER> will return you",
                     "             to the system."};
            break;
        case MissingFile::HISTORY:
        case MissingFile::NOTES:
            lines = {kind == MissingFile::HISTORY
                         ? "      Can't find the file HISTORY.DAT."
                         : "       Can't find the file NOTES." + plain + ".",
                     "     Please verify that the file is in",
                     "     the same directory (or on the same",
                     "       diskette) as the main program.",
                     "      Pressing <ENTER> will return you",
                     "               to the system."};
            break;
    }
    std::string bar;
    for (int i = 0; i < 45; ++i) bar += "\u2550";
    const std::string indent(16, ' ');
    std::vector<std::string> rows(7);
    rows.push_back(indent + "\u2554" + bar + "\u2557");
    for (const auto& text : lines) {
        if (text.size() <= 45) {
            rows.push_back(indent + "\u2551" + text + std::string(45 - text.size(), ' ') +
                           "\u2551");
        } else {
            // A text past column 62 pushes its right border to the next row.
            std::string row = indent + "\u2551" + text;
            while (row.back() == ' ') row.pop_back();
            rows.push_back(row);
            rows.push_back(std::string(62, ' ') + "\u2551");
        }
    }
    rows.push_back(indent + "\u255a" + bar + "\u255d");
    rows.resize(25);
    return rows;
}

std::string joinRows(const std::vector<std::string>& rows) {
    std::string s;
    for (const auto& r : rows) s += r + "\n";
    return s;
}

}  // namespace tw::test
