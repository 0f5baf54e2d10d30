#include "files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

int entriesIn(const fs::path& dir) {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++n;
    return n;
}

TEST(WholeFile, ReadsEveryByteAndRefusesWhatIsNoFile) {
    test::TempDir dir;
    const std::string bytes("a\0b\r\n\xff", 6);
    test::writeFile(dir.path() / "f", bytes);
    EXPECT_EQ(readWholeFile(dir.path() / "f"), bytes);
    test::writeFile(dir.path() / "empty", "");
    EXPECT_EQ(readWholeFile(dir.path() / "empty"), "");
    EXPECT_FALSE(readWholeFile(dir.path() / "missing").has_value());
    EXPECT_FALSE(readWholeFile(dir.path()).has_value());
}

TEST(WholeFile, ReplacementWritesTheWholeContentWithOrdinaryPermissions) {
    test::TempDir dir;
    const fs::path target = dir.path() / "out.png";
    test::writeFile(target, std::string(10000, 'o'));
    ASSERT_TRUE(replaceFileAtomically(target, "new"));
    EXPECT_EQ(test::readFile(target), "new");
    ASSERT_TRUE(replaceFileAtomically(dir.path() / "fresh", std::string(100000, 'x')));
    EXPECT_EQ(test::readFile(dir.path() / "fresh"), std::string(100000, 'x'));
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat((dir.path() / "fresh").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(entriesIn(dir.path()), 2);  // no temporary left beside them
}

TEST(WholeFile, FailedReplacementLeavesTheOldFileAndNothingElse) {
    test::TempDir dir;
    EXPECT_FALSE(replaceFileAtomically(dir.path() / "missing" / "out", "x"));
    fs::create_directory(dir.path() / "in-the-way");
    EXPECT_FALSE(replaceFileAtomically(dir.path() / "in-the-way", "x"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "in-the-way"));
    EXPECT_EQ(entriesIn(dir.path()), 1);
}

// A run killed between the temporary's creation and its rename leaves the temporary behind;
// the next replacement of the same file clears what such runs left, and nothing else.
TEST(WholeFile, ReplacementRemovesOnlyItsOwnStaleTemporaries) {
    test::TempDir dir;
    const fs::path outside = dir.path() / "outside";
    fs::create_directory(outside);
    test::writeFile(outside / "kept", "kept");
    const fs::path in = dir.path() / "in";
    fs::create_directory(in);
    enum class Kind { FILE, DIRECTORY, LINK, OTHER_OWNER };
    struct Entry {
        const char* name;
        Kind kind;
        int age;  // seconds
        bool removed;
    };
    const Entry entries[] = {
        {".g.png.a1B2c3", Kind::FILE, 120, true},
        {".g.png.ZZZZZZ", Kind::FILE, 3600 * 24 * 30, true},
        {".g.png.q9Q9q9", Kind::FILE, 30, false},  // a writer may be at work on it
        {".g.png.a1B2c", Kind::FILE, 120, false},
        {".g.png.a1B2c3d", Kind::FILE, 120, false},
        {".g.png.a1-2c3", Kind::FILE, 120, false},
        {"g.png.a1B2c3", Kind::FILE, 120, false},
        {".h.png.a1B2c3", Kind::FILE, 120, false},  // another file's
        {".g.png.dir123", Kind::DIRECTORY, 120, false},
        {".g.png.lnk123", Kind::LINK, 120, false},
        {".g.png.usr123", Kind::OTHER_OWNER, 120, false},
    };
    for (const Entry& e : entries) {
        const fs::path p = in / e.name;
        if (e.kind == Kind::DIRECTORY) {
            fs::create_directory(p);
        } else if (e.kind == Kind::LINK) {
            fs::create_symlink(outside / "kept", p);
        } else {
            test::writeFile(p, "half");
            if (e.kind == Kind::OTHER_OWNER) {
                // Only root can give a file away.
                if (geteuid() != 0) {
                    fs::remove(p);
                    continue;
                }
                ASSERT_EQ(chown(p.c_str(), 65534, 65534), 0);
            }
        }
        test::makeOlder(p, e.age);
    }

    ASSERT_TRUE(replaceFileAtomically(in / "g.png", "png"));

    EXPECT_EQ(test::readFile(in / "g.png"), "png");
    for (const Entry& e : entries) {
        if (e.kind == Kind::OTHER_OWNER && geteuid() != 0) continue;
        EXPECT_EQ(fs::exists(fs::symlink_status(in / e.name)), !e.removed) << e.name;
    }
    EXPECT_EQ(test::readFile(outside / "kept"), "kept");
}

}  // namespace
}  // namespace tw
