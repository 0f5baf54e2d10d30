#pragma once
// The web page: its HTML, script and style, carried in the program and served by name; no
// file system path is ever made from a request.
#include <optional>
#include <string_view>
#include <vector>

namespace tw {

struct EmbeddedFile {
    const char* path;  // "/index.html"
    std::string_view bytes;
};

// Made at build time from src/server/page/.
const std::vector<EmbeddedFile>& embeddedFiles();

struct WebAsset {
    std::string_view bytes;
    const char* type;
};

// "/" is the page itself; "/page.js", "/page.css"; empty for any other path.
std::optional<WebAsset> findWebAsset(std::string_view path);

}  // namespace tw
