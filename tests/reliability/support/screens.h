#pragma once
// Expected screens of the headless program, built from their text lines.
#include <string>
#include <vector>

namespace tw::test {

enum class MissingFile { HISTORY, STATION, REFERENCE, NOTES };

// The 25 rows the headless run prints (trailing blanks trimmed, missing rows empty).
std::vector<std::string> screenRows(const std::string& output);

// The framed missing-file screen alone on a cleared screen, as 25 rows in UTF-8.
// detail: the subregion code, the reference stem or the region text (texts up to 63 columns).
std::vector<std::string> missingFileScreen(MissingFile kind, const std::string& detail);

std::string joinRows(const std::vector<std::string>& rows);

}  // namespace tw::test
