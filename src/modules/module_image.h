#pragma once
// A module's file checked before the loader maps it. A shared object cut short (a copy that
// stopped part-way) maps pages past the file's end, and the first touch of one ends the
// process with SIGBUS, far from any check; its headers, read here, tell what must be there.
#include <optional>
#include <string>

namespace tw {

// What is wrong with the file open on fd as a shared object of this machine, one line for the
// user; nothing when its headers are whole and every part they place lies within the file.
// Reads with pread: the descriptor's offset is left as it was.
std::optional<std::string> moduleImageFault(int fd);

}  // namespace tw
