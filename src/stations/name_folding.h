#pragma once
// Station names compared the way people type them: case folded over Latin-1 and the accents
// dropped, so "eckernforde", "ECKERNFÖRDE" and "Eckernförde" are one name; so is the last
// typed decomposed ("Eckernfo" and U+0308), its combining marks dropped.
#include <string>
#include <string_view>

namespace tw {

// A name from a station file (code page 437) in folded form.
std::string foldedStationName(std::string_view cp437Bytes);
// Typed text (UTF-8; a byte that is not part of UTF-8 is read as Latin-1) in folded form.
std::string foldedTypedText(std::string_view typed);

}  // namespace tw
