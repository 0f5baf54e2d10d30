#pragma once
// Case of ASCII letters only: ids, file names and codes are ASCII, and the bytes of other
// scripts must pass unchanged.
#include <string>
#include <string_view>

namespace tw {

char lowerAscii(char c);
std::string lowerAscii(std::string_view text);
std::string upperAscii(std::string_view text);
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace tw
