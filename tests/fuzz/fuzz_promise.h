#pragma once
// A promise a target checks on each input. A broken one is a finding: its words and line go to
// standard error, then abort() leaves the input in the artifacts.
#include <cstdio>
#include <cstdlib>

#define FUZZ_REQUIRE(promise) \
    ((promise) ? void(0) : ::tw::fuzz::promiseBroken(#promise, __FILE__, __LINE__))

namespace tw::fuzz {

[[noreturn]] inline void promiseBroken(const char* promise, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, promise);
    std::abort();
}

}  // namespace tw::fuzz
