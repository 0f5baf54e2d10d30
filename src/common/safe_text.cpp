#include "common/safe_text.h"

#include "common/cp437.h"
#include "common/utf8_text.h"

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

}  // namespace tw
