#pragma once
// Files read or written as a whole: the one place that opens them for the program.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tw {

// The whole content of a file (a pipe will do); nothing when it is missing, a directory or
// cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// Replaces path by content so that a reader, a crash or a full disk never sees half a file: a
// temporary file beside it is written, flushed to the disk and renamed over it. The new file
// gets ordinary permissions (0666 less the umask). False, with nothing left behind, when any
// step fails. The temporaries that killed runs left beside path, a minute old, are removed.
bool replaceFileAtomically(const std::filesystem::path& path, std::string_view content);
// The same with the reason of a failure.
bool replaceFileAtomically(const std::filesystem::path& path, std::string_view content,
                           std::error_code& error);

}  // namespace tw
