#pragma once
// RFC 4180 records: reading (through libcsv, strict; plain texts also without it) and quoting a
// field for writing.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

using CsvRecord = std::vector<std::string>;

struct CsvReadResult {
    std::vector<CsvRecord> records;
    std::string error;  // empty when the whole text was read
};

// Fields are taken as written: no blanks are trimmed.
CsvReadResult readCsvRecords(std::string_view text);

// One record's fields.
using CsvFields = std::vector<std::string_view>;

// Splits a plain RFC 4180 text into records as readCsvRecords does, without copying: each
// field is a view of the text, or of a string added to held where doubled quotes had to be
// undone. False where the text is not plain (a quote inside an unquoted field, anything but a
// comma or a line end after a closing quote, a quote left open): readCsvRecords then has the
// last word, with libcsv's own handling of those. onRecord may have seen records before that.
bool splitPlainCsv(std::string_view text, std::deque<std::string>& held,
                   const std::function<void(const CsvFields&)>& onRecord);

// The field as it goes into a record: quoted only when it holds a comma, quote or line end.
std::string csvField(std::string_view value);

}  // namespace tw
