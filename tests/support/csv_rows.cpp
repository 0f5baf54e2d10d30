#include "support/csv_rows.h"

#include <gtest/gtest.h>

#include "common/csv_records.h"
#include "support/file_text.h"

namespace tw::test {

std::vector<std::string> csvHeading(const std::string& text) {
    const CsvReadResult csv = readCsvRecords(text);
    EXPECT_EQ(csv.error, "");
    return csv.records.empty() ? std::vector<std::string>{} : csv.records.front();
}

std::vector<CsvRow> csvRows(const std::string& text) {
    const CsvReadResult csv = readCsvRecords(text);
    EXPECT_EQ(csv.error, "") << text.substr(0, 200);
    std::vector<CsvRow> rows;
    if (csv.records.empty()) return rows;
    const std::vector<std::string>& heading = csv.records.front();
    for (size_t r = 1; r < csv.records.size(); ++r) {
        EXPECT_EQ(csv.records[r].size(), heading.size()) << "record " << r;
        CsvRow row;
        for (size_t i = 0; i < heading.size() && i < csv.records[r].size(); ++i)
            row[heading[i]] = csv.records[r][i];
        rows.push_back(row);
    }
    return rows;
}

std::vector<CsvRow> readCsvRows(const std::filesystem::path& path) {
    return csvRows(readFile(path));
}

}  // namespace tw::test
