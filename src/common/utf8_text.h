#pragma once
// Screen bytes (code page 437) as UTF-8 text for terminals and text dumps.
#include <string>
#include <string_view>

namespace tw {

void appendUtf8(std::string& out, char32_t c);
std::string cp437ToUtf8(std::string_view bytes);

}  // namespace tw
