#pragma once
// Headless runs of the program on the dialog fixture data, and whole-screen comparisons.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reliability/support/child_process.h"
#include "reliability/support/scratch_data.h"

namespace tw::test {

struct DialogRun {
    int status = -1;
    std::vector<std::string> rows;  // the 25 rows of the last screen, trailing blanks trimmed
    std::string err;
};

// The 25 rows of a screen written as one text: the first line end is dropped, missing rows
// are empty and trailing blanks do not count.
std::vector<std::string> screenRows(std::string_view text);

// Compares every row and names the rows that differ.
::testing::AssertionResult sameScreen(const std::vector<std::string>& actual,
                                      std::string_view expected);

class DialogTest : public ::testing::Test {
  protected:
    DialogTest();
    // Runs the program headless with the key script (its notation: a line end is ENTER).
    DialogRun run(const std::string& keys);
    std::filesystem::path dataDir() const { return scratch_.data(); }
    std::string historyFile() const;

  private:
    ScratchData scratch_;
    int runs_ = 0;
};

}  // namespace tw::test
