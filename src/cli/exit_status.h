#pragma once
// The exit statuses of the commands, and the one of each kind of failure below them.
#include "common/request_failure.h"

namespace tw {

inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_RUNTIME_FAILURE = 1;  // a file or the output could not be written
inline constexpr int EXIT_BAD_USAGE = 2;        // bad options or bad data

constexpr int exitStatus(FailureKind kind) {
    switch (kind) {
        case FailureKind::BAD_REQUEST:
        case FailureKind::NO_SUCH_STATION:
        case FailureKind::DAMAGED_DATA:
            return EXIT_BAD_USAGE;
        case FailureKind::OUTPUT_FAILED:
        case FailureKind::MODULE_MISSING:
            break;
    }
    return EXIT_RUNTIME_FAILURE;
}

}  // namespace tw
