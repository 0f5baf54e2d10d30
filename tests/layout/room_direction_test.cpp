// The rooms of src/ use each other one way only: each may include the rooms below it, never one
// above it or beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each room and the rooms it builds on directly; what those build on is open to it too.
const std::map<std::string, std::vector<std::string>> BUILDS_ON = {
    {"common", {}},
    {"files", {"common"}},
    {"console", {"files"}},
    {"engine", {"files"}},
    {"almanac", {"common"}},
    {"catalogue", {"console", "files"}},
    {"presentation", {"console"}},
    {"modules", {"console"}},
    {"driver", {"catalogue", "engine", "presentation"}},
    {"stations", {"catalogue", "files"}},
    {"forecast", {"stations", "engine", "almanac"}},
    {"reports", {"forecast", "presentation", "modules"}},
    {"server", {"reports"}},
    {"cli", {"server"}},
};

std::set<std::string> below(const std::string& room) {
    std::set<std::string> open;
    std::vector<std::string> next = {room};
    while (!next.empty()) {
        const std::string r = next.back();
        next.pop_back();
        for (const std::string& lower : BUILDS_ON.at(r))
            if (open.insert(lower).second) next.push_back(lower);
    }
    return open;
}

struct Include {
    fs::path file;
    int line;
    std::string room;
};

std::vector<Include> roomIncludes(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
    std::vector<Include> found;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, include)) found.push_back({file, number, m[1]});
    }
    return found;
}

TEST(RoomDirection, EveryIncludeGoesToTheRoomItselfOrARoomBelowIt) {
    const fs::path src = fs::path(TIDEWATCH_SOURCE_DIR) / "src";
    std::ostringstream faults;
    size_t includes = 0;
    for (const fs::directory_entry& room : fs::directory_iterator(src)) {
        if (!room.is_directory()) continue;
        const std::string name = room.path().filename().string();
        if (!BUILDS_ON.contains(name)) {
            faults << "src/" << name
                   << " is a room this test does not know: say what it builds on\n";
            continue;
        }
        const std::set<std::string> open = below(name);
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(room.path())) {
            const std::string extension = f.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            for (const Include& i : roomIncludes(f.path())) {
                ++includes;
                if (i.room == name || open.contains(i.room)) continue;
                faults << fs::relative(i.file, src.parent_path()).string() << ":" << i.line
                       << " includes " << i.room << "/, which " << name << "/ is not built on\n";
            }
        }
    }
    EXPECT_GT(includes, 0u) << "no includes found under " << src;
    EXPECT_EQ(faults.str(), "");
}

TEST(RoomDirection, TheTableHasNoCycle) {
    for (const auto& [room, lower] : BUILDS_ON) EXPECT_FALSE(below(room).contains(room)) << room;
}

}  // namespace
