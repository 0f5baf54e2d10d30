#include "stations/place_words.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tw {

namespace {

// Each word as names spell it both ways, and the one form they are compared in.
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> ABBREVIATIONS = {{
    {"st", "saint"},
    {"ste", "saint"},
    {"sainte", "saint"},
    {"sankt", "saint"},
    {"pt", "point"},
    {"hbr", "harbor"},
    {"harbour", "harbor"},
    {"is", "island"},
    {"mt", "mount"},
    {"ft", "fort"},
}};

std::string writtenOut(std::string word) {
    for (const auto& [shortForm, longForm] : ABBREVIATIONS)
        if (word == shortForm) return std::string(longForm);
    return word;
}

// U+2019 and U+02BC, the apostrophes of typed and imported names besides '\''.
constexpr std::string_view RIGHT_QUOTE = "\xE2\x80\x99";
constexpr std::string_view MODIFIER_APOSTROPHE = "\xCA\xBC";

// Bytes of a character that separates words: ASCII other than letters and digits, Latin-1
// punctuation and signs (U+00A1..U+00BF, U+00D7, U+00F7) and general punctuation
// (U+2000..U+206F); the length of it, or 0 when the character is part of a word.
size_t separatorLength(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        const bool letter =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        return letter ? 0 : 1;
    }
    if (i + 1 < text.size() && c == 0xC2) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        return next >= 0xA0 && next <= 0xBF ? 2 : 0;
    }
    if (i + 1 < text.size() && c == 0xC3) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        return next == 0x97 || next == 0xB7 ? 2 : 0;
    }
    if (i + 2 < text.size() && c == 0xE2) {
        const auto next = static_cast<unsigned char>(text[i + 1]);
        return next == 0x80 || next == 0x81 ? 3 : 0;
    }
    return 0;
}

}  // namespace

std::vector<std::string> placeWords(std::string_view folded) {
    std::vector<std::string> words;
    std::string word;
    const auto end = [&] {
        if (!word.empty()) words.push_back(writtenOut(std::move(word)));
        word.clear();
    };
    for (size_t i = 0; i < folded.size();) {
        if (folded[i] == '\'') {
            ++i;
            continue;
        }
        const std::string_view rest = folded.substr(i);
        if (rest.starts_with(RIGHT_QUOTE) || rest.starts_with(MODIFIER_APOSTROPHE)) {
            i += rest.starts_with(RIGHT_QUOTE) ? RIGHT_QUOTE.size() : MODIFIER_APOSTROPHE.size();
            continue;
        }
        if (const size_t separator = separatorLength(folded, i)) {
            end();
            i += separator;
            continue;
        }
        word += folded[i++];
    }
    end();
    return words;
}

std::vector<std::string> sortedWords(std::vector<std::string> words) {
    std::sort(words.begin(), words.end());
    return words;
}

}  // namespace tw
