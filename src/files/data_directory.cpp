#include "files/data_directory.h"

#include <algorithm>
#include <vector>

#include "files/whole_file.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

std::vector<std::string_view> splitComponents(std::string_view relative) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t sep = relative.find('\\', start);
        parts.push_back(relative.substr(start, sep == std::string_view::npos ? sep : sep - start));
        if (sep == std::string_view::npos) break;
        start = sep + 1;
    }
    return parts;
}

struct Entry {
    fs::path path;
    bool link = false;  // a symbolic link, which may lead out of the directory
};

// The entry of dir whose name matches name, an exact match preferred.
std::optional<Entry> matchEntry(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    fs::path exact = dir / std::string(name);
    const fs::file_status status = fs::symlink_status(exact, ec);
    if (status.type() != fs::file_type::not_found && !ec)
        return Entry{std::move(exact), status.type() == fs::file_type::symlink};
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (sameNameIgnoringCase(entry, name)) {
            std::error_code linkError;
            return Entry{it->path(), it->is_symlink(linkError) || linkError};
        }
    }
    return std::nullopt;
}

fs::path realPath(const fs::path& p) {
    std::error_code ec;
    fs::path real = fs::canonical(p, ec);
    return ec ? fs::path() : real;
}

bool isInside(const fs::path& realRoot, const fs::path& p) {
    if (realRoot.empty()) return false;
    const fs::path real = realPath(p);
    if (real.empty()) return false;
    auto [r, q] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
    return r == realRoot.end();
}

}  // namespace

DataDirectory::DataDirectory(fs::path root, fs::path userRoot)
    : root_(std::move(root)),
      userRoot_(std::move(userRoot)),
      realRoot_(realPath(root_)),
      realUserRoot_(userRoot_.empty() ? fs::path() : realPath(userRoot_)) {}

DataDirectory DataDirectory::readOnly(fs::path root) {
    DataDirectory data(std::move(root));
    data.readOnly_ = true;
    return data;
}

const fs::path& DataDirectory::writableRoot() const {
    static const fs::path nowhere;
    if (readOnly_) return nowhere;
    return userRoot_.empty() ? root_ : userRoot_;
}

bool DataDirectory::isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 32 || u == 127) return false;
    }
    return true;
}

std::optional<fs::path> DataDirectory::find(std::string_view relative) const {
    if (!userRoot_.empty() && relative.find('\\') == std::string_view::npos) {
        if (std::optional<fs::path> own = findIn(userRoot_, relative)) return own;
    }
    return findIn(root_, relative);
}

std::optional<DataDirectory::Walk> DataDirectory::walk(const fs::path& root,
                                                       std::string_view relative) {
    std::vector<std::string_view> parts = splitComponents(relative);
    for (std::string_view part : parts)
        if (!isPlainName(part)) return std::nullopt;
    Walk w{root, false};
    for (size_t i = 0; i < parts.size(); ++i) {
        std::optional<Entry> next = matchEntry(w.path, parts[i]);
        if (!next) return std::nullopt;
        w.path = std::move(next->path);
        w.throughLink = w.throughLink || next->link;
        std::error_code ec;
        if (i + 1 < parts.size() && !fs::is_directory(w.path, ec)) return std::nullopt;
    }
    return w;
}

std::optional<fs::path> DataDirectory::findIn(const fs::path& root,
                                              std::string_view relative) const {
    std::optional<Walk> w = walk(root, relative);
    if (!w) return std::nullopt;
    // A link inside the directory that points elsewhere counts as missing. Plain names
    // without links stay inside; the root's real path is taken once, when it was there then.
    const fs::path& known = &root == &userRoot_ ? realUserRoot_ : realRoot_;
    if (known.empty() || w->throughLink) {
        if (!isInside(known.empty() ? realPath(root) : known, w->path)) return std::nullopt;
    }
    return std::move(w->path);
}

std::optional<std::string> DataDirectory::refusal(std::string_view relative) const {
    if (find(relative)) return std::nullopt;
    for (const fs::path* root : {&userRoot_, &root_}) {
        if (root->empty() || (root == &userRoot_ && relative.find('\\') != std::string_view::npos))
            continue;
        if (std::optional<Walk> w = walk(*root, relative))
            return realPath(w->path).empty() ? "a link that leads nowhere"
                                             : "a link that leads out of the data directory";
    }
    return std::nullopt;
}

std::optional<std::string> DataDirectory::readFile(std::string_view relative) const {
    std::optional<fs::path> path = find(relative);
    if (!path) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*path, ec)) return std::nullopt;
    return readWholeFile(*path);
}

bool DataDirectory::replaceFile(std::string_view name, std::string_view content) const {
    if (readOnly_ || !isPlainName(name)) return false;
    // Keep the spelling of an existing file so that lookups stay case-insensitive.
    const fs::path& dir = writableRoot();
    fs::path target = dir / std::string(name);
    if (std::optional<fs::path> existing = findIn(dir, name)) target = *existing;
    std::error_code ec;
    if (fs::is_directory(target, ec)) return false;
    return replaceFileAtomically(target, content);
}

}  // namespace tw
