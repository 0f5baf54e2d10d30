#include "cli/report_text.h"

#include "cli/number_text.h"
#include "console/cp437.h"
#include "console/utf8_text.h"

namespace tw {

std::string displayText(std::string_view raw) {
    std::string out;
    for (unsigned char c : raw) {
        // Control bytes in a station file must not reach the terminal.
        if (c < 0x20 || c == 0x7f)
            out += '?';
        else
            appendUtf8(out, cp437ToUnicode(c));
    }
    return out;
}

std::string asciiText(std::string_view raw) {
    std::string out(raw);
    for (char& c : out)
        if (c < 0x20 || c > 0x7e) c = '?';
    return out;
}

std::string safeText(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

void appendFixedText(std::string& out, double value, int decimals) {
    const size_t from = out.size();
    appendFixed(out, value, decimals);
    if (out[from] == '-' && out.find_first_not_of("-0.", from) == std::string::npos)
        out.erase(from, 1);
}

std::string fixedText(double value, int decimals) {
    std::string text;
    appendFixedText(text, value, decimals);
    return text;
}

}  // namespace tw
