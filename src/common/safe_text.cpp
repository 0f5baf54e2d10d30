#include "common/safe_text.h"

#include <algorithm>

#include "common/cp437.h"
#include "common/utf8_text.h"

namespace tw {

namespace {

// The length of the well-formed UTF-8 character at the start of text, or 0 when it is not one.
size_t utf8Length(std::string_view text, char32_t& c) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    const size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                          : lead >= 0xe0 && lead <= 0xef ? 3
                          : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                         : 0;
    if (length == 0 || length > text.size()) return 0;
    c = lead & (0x7f >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        c = (c << 6) | (byte(i) & 0x3f);
    }
    const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
    if (overlong || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
    return length;
}

// C0, DEL and C1: what a terminal obeys rather than shows.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

}  // namespace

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
    std::string out;
    out.reserve(std::min(text.size(), 4 * MAX_SHOWN_CHARACTERS));
    size_t shown = 0;
    while (!text.empty()) {
        if (shown == MAX_SHOWN_CHARACTERS) return out + "...";
        char32_t c = 0;
        const size_t length = utf8Length(text, c);
        // A byte that starts no character is shown as one, so that nothing is dropped unseen.
        if (length == 0 || isControl(c))
            out += '?';
        else
            out.append(text.substr(0, length));
        text.remove_prefix(length == 0 ? 1 : length);
        ++shown;
    }
    return out;
}

}  // namespace tw
