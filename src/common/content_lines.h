#pragma once
// iCalendar's content lines (RFC 5545): each line at most 75 octets, a longer one folded onto
// lines that start with a space.
#include <string>
#include <string_view>

namespace tw {

// The text's content lines folded anew: every fold undone (a line break and a space or tab),
// then each line longer than 74 octets cut into pieces of at most 74, the first on its own line
// and each further one on a line of its own after a space, every line ended by CRLF. A piece
// ends after its last space, ':' or ';' where it has one (words and values stay whole), else
// before a character, never inside one.
std::string refoldContentLines(std::string_view text);

}  // namespace tw
