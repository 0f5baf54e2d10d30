#pragma once
// What a terminal must never receive from data: control bytes and malformed text.
#include <string>
#include <string_view>

namespace tw::test {

// Empty when text is valid UTF-8 holding no C0 control (other than those allowed), no DEL and
// no C1 control; else a description of the first offence.
std::string terminalHazard(std::string_view text, std::string_view allowedControls = "\n");

}  // namespace tw::test
