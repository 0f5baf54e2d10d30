#pragma once
// Why a request for stations, predictions or a report failed: a kind that each front end maps
// to its own answer (an exit status, an HTTP status), and one line for the user.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tw {

enum class FailureKind : uint8_t {
    BAD_REQUEST,      // options that do not go together, a period the engine cannot compute
    NO_SUCH_STATION,  // nothing, or more than one station, matches what was asked for
    DAMAGED_DATA,     // a data file, or the system's zone database, cannot be read
    OUTPUT_FAILED,    // the bytes could not be written
    MODULE_MISSING,   // a module the output needs cannot be loaded
};

class RequestFailure : public std::runtime_error {
  public:
    RequestFailure(FailureKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}
    FailureKind kind() const { return kind_; }

  private:
    FailureKind kind_;
};

[[noreturn]] inline void failRequest(FailureKind kind, const std::string& message) {
    throw RequestFailure(kind, message);
}

}  // namespace tw
