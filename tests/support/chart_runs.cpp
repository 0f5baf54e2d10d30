#include "support/chart_runs.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {

std::vector<ListedTide> listedTides(const std::string& text) {
    static const std::regex line(
        R"re(^(\d{4}-\d\d-\d\d)  (\d\d:\d\d|--:--)  (high|low) +(\S+)$)re");
    std::vector<ListedTide> tides;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, line)) tides.push_back({m[1], m[2], m[3], m[4]});
    }
    return tides;
}

std::vector<LevelRow> levelRows(const std::string& csv) {
    std::vector<LevelRow> rows;
    for (const CsvRow& row : csvRows(csv)) {
        if (row.at("type") != "level") continue;
        const std::optional<IsoTime> t = parseIsoTime(row.at("time"));
        EXPECT_TRUE(t && !row.at("height").empty()) << row.at("time");
        if (!t || row.at("height").empty()) continue;
        rows.push_back({t->instant, t->clock, std::stod(row.at("height"))});
    }
    return rows;
}

}  // namespace tw::test
