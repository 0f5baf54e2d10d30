#include "reliability/support/utf8_check.h"

#include <cstdio>

namespace tw::test {

std::string terminalHazard(std::string_view text, std::string_view allowedControls) {
    auto at = [&](size_t i, const char* what) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s at byte %zu", what, i);
        return std::string(buf);
    };
    for (size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if ((b < 0x20 &&
                 allowedControls.find(static_cast<char>(b)) == std::string_view::npos) ||
                b == 0x7f)
                return at(i, "control byte");
            ++i;
            continue;
        }
        int length = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return at(i, "malformed UTF-8");
        char32_t cp = b & (length == 2 ? 0x1f : length == 3 ? 0x0f : 0x07);
        for (int k = 1; k < length; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0) != 0x80) return at(i, "malformed UTF-8");
            cp = (cp << 6) | (c & 0x3f);
        }
        if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10ffff)) ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return at(i, "malformed UTF-8");
        if (cp >= 0x80 && cp <= 0x9f) return at(i, "C1 control");
        i += length;
    }
    return "";
}

}  // namespace tw::test
