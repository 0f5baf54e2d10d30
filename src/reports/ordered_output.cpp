#include "reports/ordered_output.h"

namespace tw {

void OrderedOutput::write(std::string_view text) {
    if (error_.empty() && !text.empty()) error_ = sink_.write(text);
}

void OrderedOutput::writeNow(std::string_view text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    write(text);
}

size_t OrderedOutput::held() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

void OrderedOutput::deliver(size_t n, std::string piece) {
    // It may wait for its turn a while: no more memory than its text.
    if (piece.capacity() > piece.size() + piece.size() / 8) piece.shrink_to_fit();
    std::unique_lock<std::mutex> lock(mutex_);
    held_ += piece.size();
    waiting_.emplace(n, std::move(piece));
    // The thread that writes now writes this one too when its turn comes.
    if (writing_) return;
    writing_ = true;
    while (!waiting_.empty() && waiting_.begin()->first == next_) {
        const std::string text = std::move(waiting_.begin()->second);
        waiting_.erase(waiting_.begin());
        held_ -= text.size();
        ++next_;
        lock.unlock();
        write(text);
        lock.lock();
    }
    writing_ = false;
}

}  // namespace tw
