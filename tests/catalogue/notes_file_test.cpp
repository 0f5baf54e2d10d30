#include "catalogue/notes_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace tw {
namespace {

class NotesFileTest : public ::testing::Test {
  protected:
    void write(const std::string& name, const std::string& content) {
        std::ofstream(tmp.path() / name, std::ios::binary) << content;
    }
    test::TempDir tmp;
    DataDirectory data{tmp.path()};
    NoteTable table;
};

TEST_F(NotesFileTest, EachItemIsOneNoteAndAnUnquotedCommaSplitsIt) {
    write("notes.3", "First note\r\n\"Second, with a comma\"\r\nThird, split in two\r\n");
    ASSERT_EQ(readNotesFile(data, "3", table), 4);
    EXPECT_EQ(table.notes[1], "First note");
    EXPECT_EQ(table.notes[2], "Second, with a comma");
    EXPECT_EQ(table.notes[3], "Third");
    EXPECT_EQ(table.notes[4], "split in two");
}

TEST_F(NotesFileTest, AShorterFileLeavesTheLaterSlotsAsAnEarlierReadPutThem) {
    write("NOTES.1", "a\r\nb\r\nc\r\n");
    write("NOTES.2", "x\r\n");
    ASSERT_EQ(readNotesFile(data, "1", table), 3);
    ASSERT_EQ(readNotesFile(data, "2", table), 1);
    EXPECT_EQ(table.notes[1], "x");
    EXPECT_EQ(table.notes[2], "b");
    EXPECT_EQ(table.notes[3], "c");
}

TEST_F(NotesFileTest, ReadsAtMostFortyOneNotes) {
    std::string content;
    for (int n = 1; n <= 50; ++n) content += "note " + std::to_string(n) + "\r\n";
    write("NOTES.5", content);
    ASSERT_EQ(readNotesFile(data, "5", table), MAX_NOTES);
    EXPECT_EQ(table.notes[41], "note 41");
    EXPECT_EQ(table.notes[42], "");
}

TEST_F(NotesFileTest, MissingEmptyOrOutsideTheDirectoryFails) {
    write("NOTES.4", "");
    EXPECT_FALSE(readNotesFile(data, "4", table));
    EXPECT_FALSE(readNotesFile(data, "9", table));
    EXPECT_FALSE(readNotesFile(data, "4/../../NOTES.4", table));
}

}  // namespace
}  // namespace tw
