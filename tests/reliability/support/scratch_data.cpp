#include "reliability/support/scratch_data.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tw::test {

namespace fs = std::filesystem;

ScratchData::ScratchData(const fs::path& fixtureDir) {
    std::string pattern = (fs::temp_directory_path() / "tw-rel-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::copy(fixtureDir, data(), fs::copy_options::recursive);
}

ScratchData::~ScratchData() {
    std::error_code ec;
    // Tests may leave read-only directories behind; make everything removable first.
    for (auto it = fs::recursive_directory_iterator(root_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) chmod(it->path().c_str(), 0755);
    }
    chmod(root_.c_str(), 0755);
    fs::remove_all(root_, ec);
}

std::map<std::string, std::string> snapshotTree(const fs::path& dir) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        std::string rel = fs::relative(entry.path(), dir).string();
        struct stat st {};
        lstat(entry.path().c_str(), &st);
        std::string mode = " mode " + std::to_string(st.st_mode & 07777);
        if (entry.is_directory()) {
            tree[rel] = "<dir>" + mode;
        } else if (!entry.is_regular_file()) {
            tree[rel] = "<special>" + mode;  // never opened: a named pipe would block
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream s;
            s << in.rdbuf();
            tree[rel] = s.str() + mode;
        }
    }
    return tree;
}

fs::path reliabilityFixture(const std::string& name) {
    return fs::path(TIDEWATCH_FIXTURES) / "reliability" / name;
}

}  // namespace tw::test
