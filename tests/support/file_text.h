#pragma once
// Whole files as strings, for tests that check what the program wrote.
#include <filesystem>
#include <string>

namespace tw::test {

// The bytes of a file; empty when it is missing.
std::string readFile(const std::filesystem::path& path);
// Replaces a file's content; throws when it cannot be written.
void writeFile(const std::filesystem::path& path, const std::string& content);
// Sets the times of an entry (of a link itself, not what it points to) this many seconds back;
// throws when they cannot be set.
void makeOlder(const std::filesystem::path& path, int seconds);

}  // namespace tw::test
