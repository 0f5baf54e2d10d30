#include "console/graphics_renderer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tw {

bool writeFileReplacing(const std::string& path, const std::string& bytes) {
    if (bytes.empty()) return false;
    std::string temporary = path + ".partial";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = (std::fclose(file) == 0) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace tw
