#include "cli/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tw {

std::string writeStandardOutput(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return {};
}

std::string StandardOutputSink::write(std::string_view bytes) {
    if (holding_) {
        held_.append(bytes);
        return {};
    }
    const std::string error = writeStandardOutput(bytes);
    return error.empty() ? error : "cannot write to standard output: " + error;
}

std::string StandardOutputSink::release() {
    holding_ = false;
    std::string text = std::move(held_);
    held_.clear();
    return write(text);
}

void StandardOutputSink::discard() {
    holding_ = false;
    held_.clear();
    held_.shrink_to_fit();
}

}  // namespace tw
