#include "files/data_directory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

void writeFile(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

class DataDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        writeFile(tmp.path() / "data" / "SUBSTA" / "SUBREG.42", "stations");
        writeFile(tmp.path() / "data" / "History.dat", "old");
        writeFile(tmp.path() / "secret.txt", "outside");
        fs::create_symlink(tmp.path() / "secret.txt", tmp.path() / "data" / "LINK.TXT");
    }
    test::TempDir tmp;
    DataDirectory dir{tmp.path() / "data"};
};

TEST_F(DataDirectoryTest, FindsNamesIgnoringCase) {
    for (const char* name : {"SUBSTA\\SUBREG.42", "substa\\subreg.42", "SubSta\\Subreg.42"}) {
        auto content = dir.readFile(name);
        ASSERT_TRUE(content) << name;
        EXPECT_EQ(*content, "stations");
    }
    EXPECT_EQ(*dir.find("HISTORY.DAT"), tmp.path() / "data" / "History.dat");
    EXPECT_FALSE(dir.readFile("SUBSTA\\SUBREG.43"));
    EXPECT_FALSE(dir.readFile("SUBSTA"));  // a directory is no file
}

TEST_F(DataDirectoryTest, RefusesNamesThatAreNotPlain) {
    const char* refused[] = {
        "..\\secret.txt",
        "..",
        "SUBSTA\\..\\HISTORY.DAT",
        "..\\..\\etc\\passwd",
        "SUBSTA/SUBREG.42",
        "/etc/passwd",
        ".\\HISTORY.DAT",
        "",
        "SUBSTA\\",
        "\\HISTORY.DAT",
        "HISTORY.DAT\n",
        "HIS\x01TORY.DAT",
        "HISTORY\x7f",
        "LINK.TXT",
    };
    for (const char* name : refused) EXPECT_FALSE(dir.readFile(name)) << name;
    EXPECT_FALSE(DataDirectory::isPlainName("a\\b"));
    EXPECT_TRUE(DataDirectory::isPlainName("SUBREG.42"));
}

// A file that is there but refused is not a missing file: the reason is told apart.
TEST_F(DataDirectoryTest, SaysWhyAnEntryThatIsThereIsRefused) {
    fs::create_symlink(tmp.path() / "gone.txt", tmp.path() / "data" / "SUBSTA" / "subreg.43");
    fs::create_directories(tmp.path() / "elsewhere");
    writeFile(tmp.path() / "elsewhere" / "SUBREG.44", "stations");
    fs::create_symlink(tmp.path() / "elsewhere", tmp.path() / "data" / "Linked");
    const struct {
        const char* name;
        std::optional<std::string> refusal;
    } cases[] = {
        {"link.txt", "a link that leads out of the data directory"},
        {"SUBSTA\\SUBREG.43", "a link that leads nowhere"},
        {"LINKED\\SUBREG.44", "a link that leads out of the data directory"},
        {"SUBSTA\\SUBREG.42", std::nullopt},  // found
        {"SUBSTA\\SUBREG.45", std::nullopt},  // not there
        {"..\\secret.txt", std::nullopt},     // never looked for
    };
    for (const auto& c : cases) EXPECT_EQ(dir.refusal(c.name), c.refusal) << c.name;
}

TEST_F(DataDirectoryTest, ReplaceFileKeepsExistingSpellingAndLeavesNoTemporary) {
    ASSERT_TRUE(dir.replaceFile("HISTORY.DAT", "new\r\n"));
    EXPECT_EQ(*dir.readFile("history.dat"), "new\r\n");
    EXPECT_TRUE(fs::exists(tmp.path() / "data" / "History.dat"));
    ASSERT_TRUE(dir.replaceFile("lpt1.txt", "x"));
    int entries = 0;
    for (auto& e : fs::directory_iterator(tmp.path() / "data")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 4);  // SUBSTA, History.dat, LINK.TXT, lpt1.txt
    EXPECT_FALSE(dir.replaceFile("..\\x", "no"));
    EXPECT_FALSE(dir.replaceFile("SUBSTA", "no"));
    DataDirectory missing(tmp.path() / "nowhere");
    EXPECT_FALSE(missing.replaceFile("HISTORY.DAT", "no"));
}

}  // namespace
}  // namespace tw
