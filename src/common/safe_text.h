#pragma once
// Text from the data files, the command line and the file system made safe for any output.
#include <string>
#include <string_view>

namespace tw {

// A station-file text: control bytes become '?', code-page-437 bytes their characters in UTF-8.
std::string displayText(std::string_view raw);
// An index text that should be plain ASCII (ids, zone names, datums): anything else is '?'.
std::string asciiText(std::string_view raw);

// Text from the command line or the file system (UTF-8): control bytes become '?'.
std::string safeText(std::string_view text);

}  // namespace tw
