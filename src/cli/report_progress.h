#pragma once
// A report's progress as a line on standard error where that is a terminal ("412 of 4937
// stations"); where standard output is the same terminal, the report waits for the end.
#include <optional>

#include "cli/progress_line.h"
#include "cli/standard_output.h"
#include "reports/report_run.h"

namespace tw {

class ProgressOnTerminal : public ReportProgress {
  public:
    explicit ProgressOnTerminal(StandardOutputSink& out) : out_(out) {}
    bool starting(size_t stations) override;
    void done(size_t stations) override;
    // Erased before anything else is written.
    void erase() { line_.reset(); }

  private:
    StandardOutputSink& out_;
    std::optional<ProgressLine> line_;
};

}  // namespace tw
