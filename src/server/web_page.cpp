/*
 * Looks a request path up among the files built into the program and pairs the bytes with a
 * content type.
 */
#include "server/web_page.h"

namespace tw {

namespace {

const struct {
    std::string_view extension;
    const char* type;
} TYPES[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
};

}  // namespace

std::optional<WebAsset> findWebAsset(std::string_view path) {
    if (path == "/") path = "/index.html";
    for (const EmbeddedFile& file : embeddedFiles()) {
        if (path != file.path) continue;
        // A file whose extension is not in TYPES is not served, even when its path matches.
        for (const auto& t : TYPES)
            if (path.ends_with(t.extension)) return WebAsset{file.bytes, t.type};
    }
    return std::nullopt;
}

}  // namespace tw
