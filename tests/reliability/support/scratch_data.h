#pragma once
// A private copy of a fixture data directory per test, removed afterwards, and a snapshot of a
// directory tree to prove that nothing in it changed.
#include <filesystem>
#include <map>
#include <string>

namespace tw::test {

class ScratchData {
  public:
    // Copies fixtureDir (absolute) into a fresh directory "data" under a new temporary root.
    explicit ScratchData(const std::filesystem::path& fixtureDir);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    // The temporary root: holds data/ and room for files outside it.
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path data() const { return root_ / "data"; }
    std::string dataString() const { return data().string(); }

  private:
    std::filesystem::path root_;
};

// Every entry under dir: relative path -> content ("<dir>" for directories), with modes.
std::map<std::string, std::string> snapshotTree(const std::filesystem::path& dir);

// The fixture data directory of these tests.
std::filesystem::path reliabilityFixture(const std::string& name = "data");

}  // namespace tw::test
