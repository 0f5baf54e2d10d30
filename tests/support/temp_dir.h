#pragma once
// A fresh temporary directory, removed with everything in it when the object goes.
#include <filesystem>
#include <string>

namespace tw::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Copies a fixture directory (under tests/fixtures) into dest, which is created.
void copyTree(const std::filesystem::path& from, const std::filesystem::path& dest);

}  // namespace tw::test
