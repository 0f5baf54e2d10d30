#pragma once
// Screen bytes (code page 437) as UTF-8 text for terminals and text dumps, and UTF-8 text in
// columns.
#include <string>
#include <string_view>

namespace tw {

void appendUtf8(std::string& out, char32_t c);
std::string cp437ToUtf8(std::string_view bytes);
// The text with spaces after it to width columns, a character a column; text as wide or wider
// stands whole.
std::string paddedToColumns(const std::string& utf8, size_t width);

}  // namespace tw
