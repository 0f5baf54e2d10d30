#include "cli/report_progress.h"

#include <unistd.h>

namespace tw {

bool ProgressOnTerminal::starting(size_t stations) {
    line_.emplace(stations);
    if (line_->shown() && isatty(STDOUT_FILENO)) out_.hold();
    line_->update(0);
    return line_->shown();
}

void ProgressOnTerminal::done(size_t stations) {
    line_->update(stations);
}

}  // namespace tw
