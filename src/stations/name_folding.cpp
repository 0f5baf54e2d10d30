#include "stations/name_folding.h"

#include <array>

#include "common/cp437.h"
#include "common/utf8_text.h"

namespace tw {

namespace {

// U+00C0..U+00FF without accents, lower case; × and ÷ stay as they are (empty entry).
constexpr std::array<const char*, 64> LATIN1_LETTERS = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

// Combining marks: typed text may hold a letter and its accent apart (macOS sends names so,
// decomposed), and folding drops the accent of the composed letter anyway.
bool isCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F);
}

class Folder {
  public:
    void add(char32_t c) {
        if (isCombiningMark(c)) return;
        if (c == ' ' || c == '\t' || c == 0xA0) {
            pendingBlank_ = !out_.empty();
            return;
        }
        if (pendingBlank_) out_ += ' ';
        pendingBlank_ = false;
        if (c >= 'A' && c <= 'Z') {
            out_ += static_cast<char>(c - 'A' + 'a');
        } else if (c >= 0xC0 && c <= 0xFF && *LATIN1_LETTERS[c - 0xC0]) {
            out_ += LATIN1_LETTERS[c - 0xC0];
        } else {
            appendUtf8(out_, c);
        }
    }
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
    bool pendingBlank_ = false;
};

// The length of the UTF-8 sequence at text[i] and its code point; 0 when it is not one.
size_t decodeUtf8(std::string_view text, size_t i, char32_t& c) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (lead < 0x80) length = 1;
    if (length == 0 || i + length > text.size()) return 0;
    c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string foldedStationName(std::string_view cp437Bytes) {
    Folder folder;
    for (char b : cp437Bytes) folder.add(cp437ToUnicode(static_cast<uint8_t>(b)));
    return folder.take();
}

std::string foldedTypedText(std::string_view typed) {
    Folder folder;
    for (size_t i = 0; i < typed.size();) {
        char32_t c = 0;
        const size_t length = decodeUtf8(typed, i, c);
        if (length == 0) {
            folder.add(static_cast<unsigned char>(typed[i]));
            ++i;
        } else {
            folder.add(c);
            i += length;
        }
    }
    return folder.take();
}

}  // namespace tw
