#pragma once
// The program's data directory. Names are looked up case-insensitively inside it; a name that
// is not a plain file name (separators, "..", control characters) is never opened.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tw {

class DataDirectory {
  public:
    // userRoot, when given, is the user's own directory beside shared data: the files the
    // program writes live there, and a top-level file there is read in place of the shared one.
    explicit DataDirectory(std::filesystem::path root, std::filesystem::path userRoot = {});
    // Shared data that nothing is written into, for a user without a directory of their own.
    static DataDirectory readOnly(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // Where HISTORY.DAT and the default printer file go; empty when nothing is written.
    const std::filesystem::path& writableRoot() const;

    // relative uses the backslash as separator ("SUBSTA\SUBREG.42"); every component must be
    // a plain name. Returns the existing file's real path.
    std::optional<std::filesystem::path> find(std::string_view relative) const;
    // Why find has nothing for relative although an entry of that name is there ("a link that
    // leads out of the data directory", "a link that leads nowhere"); nullopt where find has
    // the file, or where nothing of that name is there. A file in use that is refused is
    // damage, not absence.
    std::optional<std::string> refusal(std::string_view relative) const;
    // Whole content of a regular file, or nothing when it is missing or unreadable.
    std::optional<std::string> readFile(std::string_view relative) const;
    // Replaces a top-level file atomically (see replaceFileAtomically). False on failure, and
    // always in a read-only directory.
    bool replaceFile(std::string_view name, std::string_view content) const;

    static bool isPlainName(std::string_view name);

  private:
    struct Walk {
        std::filesystem::path path;
        bool throughLink = false;
    };
    // The entry that relative names under root, wherever it leads.
    static std::optional<Walk> walk(const std::filesystem::path& root, std::string_view relative);
    std::optional<std::filesystem::path> findIn(const std::filesystem::path& root,
                                                std::string_view relative) const;
    std::filesystem::path root_;
    std::filesystem::path userRoot_;
    // Their real paths, resolved once; empty when they could not be.
    std::filesystem::path realRoot_;
    std::filesystem::path realUserRoot_;
    bool readOnly_ = false;
};

}  // namespace tw
