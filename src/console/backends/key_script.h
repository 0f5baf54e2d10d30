#pragma once
// Key scripts of headless runs: printable characters stand for themselves, a line end is ENTER,
// {PgUp} {PgDn} {Left} {Right} {Up} {Down} {Home} {End} {Enter} {Esc} {Backspace} name keys,
// {{ is a literal brace.
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace tw {

struct KeyScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<Key> parseKeyScript(std::string_view script);

}  // namespace tw
