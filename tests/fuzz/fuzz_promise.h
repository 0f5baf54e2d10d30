#pragma once
// A promise a target checks on each input. A broken one is a finding: its words and line go to
// standard error, then abort() leaves the input in the artifacts.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#define FUZZ_REQUIRE(promise) \
    ((promise) ? void(0) : ::tw::fuzz::promiseBroken(#promise, __FILE__, __LINE__))

namespace tw::fuzz {

[[noreturn]] inline void promiseBroken(const char* promise, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, promise);
    std::abort();
}

// Whether UTF-8 text holds no control character, C0, DEL or C1 (U+0080 to U+009F), but the
// line-end bytes given.
inline bool withoutControls(std::string_view text, std::string_view lineEnds) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b < 0x20 || b == 0x7f) && lineEnds.find(text[i]) == std::string_view::npos)
            return false;
        if (b == 0xc2 && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80)
            return false;
    }
    return true;
}

}  // namespace tw::fuzz
