#include "files/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace tw {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view content) {
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// The temporary of a replacement of name: "." name "." and the six letters or digits that
// mkstemp puts for its XXXXXX.
bool isTemporaryOf(std::string_view entry, std::string_view name) {
    constexpr size_t UNIQUE = 6;
    if (entry.size() != name.size() + 2 + UNIQUE || entry[0] != '.' ||
        entry.substr(1, name.size()) != name || entry[name.size() + 1] != '.')
        return false;
    const std::string_view unique = entry.substr(name.size() + 2);
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// A run killed between the temporary's creation and its rename leaves the temporary. Only this
// user's plain files are taken, and only when a minute old: a writer at work on its own
// temporary (another run of the program) touches it well within that.
void removeStaleTemporaries(const fs::path& dir, std::string_view name) {
    constexpr time_t STALE_SECONDS = 60;
    DIR* stream = opendir(dir.c_str());
    if (!stream) return;
    const int dirFd = dirfd(stream);
    const time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(stream)) {
        if (!isTemporaryOf(entry->d_name, name)) continue;
        struct stat status {};
        if (fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(status.st_mode) || status.st_uid != geteuid()) continue;
        if (now - status.st_mtim.tv_sec <= STALE_SECONDS) continue;
        unlinkat(dirFd, entry->d_name, 0);
    }
    closedir(stream);
}

}  // namespace

std::optional<std::string> readWholeFile(const fs::path& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat status {};
    // A directory opens like a file.
    if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    // A file in one read (and the one that finds its end); a pipe, or a file that grows, in
    // more.
    std::string content;
    size_t size = 0;
    size_t capacity =
        S_ISREG(status.st_mode) ? static_cast<size_t>(status.st_size) + 1 : size_t{64 * 1024};
    for (;;) {
        content.resize(capacity);
        const ssize_t n = read(fd, content.data() + size, capacity - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        size += static_cast<size_t>(n);
        if (size == capacity) capacity *= 2;
    }
    close(fd);
    content.resize(size);
    return content;
}

bool replaceFileAtomically(const fs::path& path, std::string_view content, std::error_code& error) {
    error.clear();
    const auto failed = [&] {
        if (!error) error = std::error_code(errno, std::generic_category());
        return false;
    };
    // Beside the target, so that the rename stays within one file system.
    const fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string fileName = path.filename().string();
    removeStaleTemporaries(dir, fileName);
    const std::string pattern = (dir / ("." + fileName + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) return failed();
    const std::string temporary(name.data());
    bool ok = (writeAll(fd, content) && fsync(fd) == 0) || failed();
    ok = (close(fd) == 0 || failed()) && ok;
    // mkstemp makes the file private to its owner.
    if (ok) {
        const mode_t mask = umask(0);
        umask(mask);
        ok = chmod(temporary.c_str(), 0666 & ~mask) == 0 || failed();
    }
    ok = ok && (std::rename(temporary.c_str(), path.c_str()) == 0 || failed());
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

bool replaceFileAtomically(const fs::path& path, std::string_view content) {
    std::error_code error;
    return replaceFileAtomically(path, content, error);
}

}  // namespace tw
