#pragma once
// What a chart or tables are checked against: the highs and lows the text output lists, and
// the water levels of --levels 1m.
#include <date/date.h>

#include <chrono>
#include <string>
#include <vector>

namespace tw::test {

// A high or low as text prints it.
struct ListedTide {
    std::string date;    // "2027-07-15"
    std::string clock;   // "04:25", or "--:--"
    std::string type;    // "high", "low"
    std::string height;  // "-0.4", or "---.-"
};
std::vector<ListedTide> listedTides(const std::string& text);

// One row of --levels csv (any step).
struct LevelRow {
    date::sys_time<std::chrono::minutes> instant;
    std::string clock;  // the local time, "04:24"
    double height = 0.0;
};
// A test failure for a row that has no height.
std::vector<LevelRow> levelRows(const std::string& csv);

}  // namespace tw::test
