#include "e2e/dialog_support.h"

#include <fstream>
#include <sstream>

#include "support/file_text.h"
#include "support/run_binary.h"

namespace tw::test {

namespace {

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.pop_back();
    return s;
}

std::vector<std::string> splitRows(std::string_view text) {
    std::vector<std::string> rows;
    std::string line;
    std::istringstream in{std::string(text)};
    while (std::getline(in, line) && rows.size() < 25) rows.push_back(trimRight(line));
    rows.resize(25);
    return rows;
}

}  // namespace

std::vector<std::string> screenRows(std::string_view text) {
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    return splitRows(text);
}

::testing::AssertionResult sameScreen(const std::vector<std::string>& actual,
                                      std::string_view expected) {
    const std::vector<std::string> want = screenRows(expected);
    std::ostringstream diff;
    for (size_t r = 0; r < want.size(); ++r) {
        const std::string got = r < actual.size() ? actual[r] : "";
        if (got != want[r])
            diff << "row " << r + 1 << "\n  expected: [" << want[r] << "]\n  actual:   [" << got
                 << "]\n";
    }
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    std::ostringstream whole;
    for (const std::string& row : actual) whole << row << "\n";
    return ::testing::AssertionFailure() << diff.str() << "whole screen:\n" << whole.str();
}

DialogRun DialogTest::run(const std::string& keys) {
    BinaryResult child = runTidewatch({"--data", data_.path().string()}, keys);
    DialogRun result;
    result.status = child.status;
    result.rows = splitRows(child.out);
    result.err = child.err;
    return result;
}

std::string DialogTest::historyFile() const {
    return test::readFile(data_.path() / "HISTORY.DAT");
}

}  // namespace tw::test
