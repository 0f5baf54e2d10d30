#include "console/backends/headless_backend.h"

namespace tw {

namespace {
// A poll loop that finds the script empty this often will never see another key.
constexpr size_t EMPTY_POLLS_BEFORE_END = 10000;
}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<Key> keys, bool largeGraphics)
    : keys_(std::move(keys)), largeGraphics_(largeGraphics) {}

Key HeadlessBackend::pollKey() {
    if (!exhausted()) {
        emptyPolls_ = 0;
        return keys_[next_++];
    }
    // A few empty polls let a screen drain the keyboard; a loop waiting for a key ends the run.
    if (++emptyPolls_ > EMPTY_POLLS_BEFORE_END) throw ScriptExhausted{};
    return "";
}

Key HeadlessBackend::waitKey() {
    if (exhausted()) throw ScriptExhausted{};
    return keys_[next_++];
}

}  // namespace tw
