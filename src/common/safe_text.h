#pragma once
// Text from the data files, the command line and the file system made safe for any output.
#include <cstddef>
#include <string>
#include <string_view>

namespace tw {

// A station-file text: control bytes become '?', code-page-437 bytes their characters in UTF-8.
std::string displayText(std::string_view raw);
// An index text that should be plain ASCII (ids, zone names, datums): anything else is '?'.
std::string asciiText(std::string_view raw);

// A typed value or a path in a message is cut after this many characters, "..." after them.
inline constexpr size_t MAX_SHOWN_CHARACTERS = 256;

// Text from the command line, the environment or the file system (UTF-8) for a message: each
// control character (C0, DEL, C1) and each byte that starts no UTF-8 character becomes '?'.
std::string safeText(std::string_view text);

}  // namespace tw
