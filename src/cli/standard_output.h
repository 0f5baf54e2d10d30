#pragma once
// Writing a command's output, so that a full disk or a closed pipe is reported.
#include <string>
#include <string_view>

#include "reports/output_sink.h"

namespace tw {

// Empty when every byte was written; else the reason ("No space left on device").
std::string writeStandardOutput(std::string_view bytes);

// Standard output as a report's sink: written at once, or held until release (so that a
// progress line on the same terminal is gone first, or a failure later on leaves nothing).
class StandardOutputSink : public OutputSink {
  public:
    std::string write(std::string_view bytes) override;
    void hold() { holding_ = true; }
    // Writes what was held and stops holding; the message of a failed write, or empty.
    std::string release();
    // Drops what was held and stops holding.
    void discard();

  private:
    bool holding_ = false;
    std::string held_;
};

}  // namespace tw
