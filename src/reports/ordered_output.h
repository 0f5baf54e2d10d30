#pragma once
// An output made in pieces on several threads and written to its sink in their order: each
// piece goes out as soon as the ones before it have, so that only the pieces made ahead of
// their turn are held.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "reports/output_sink.h"

namespace tw {

class OrderedOutput {
  public:
    explicit OrderedOutput(OutputSink& sink) : sink_(sink) {}

    // Writes text at once, before any piece.
    void writeNow(std::string_view text);
    // Piece n (from 0); every piece is delivered once, from any thread.
    void deliver(size_t n, std::string piece);
    // The bytes of the pieces made ahead of their turn, waiting.
    size_t held();
    // After the last write: the sink's message of a failed write ("" when none failed).
    // Nothing more is written after a failed write.
    const std::string& error() const { return error_; }

  private:
    void write(std::string_view text);
    OutputSink& sink_;
    std::mutex mutex_;
    size_t next_ = 0;
    std::map<size_t, std::string> waiting_;
    size_t held_ = 0;       // the sizes of waiting_
    bool writing_ = false;  // one thread writes at a time, outside the lock
    std::string error_;     // the writing thread's alone
};

}  // namespace tw
