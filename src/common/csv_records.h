#pragma once
// RFC 4180 records: reading (through libcsv, strict; plain texts also without it) and quoting a
// field for writing.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tw {

using CsvRecord = std::vector<std::string>;

// No bound on a record's length.
inline constexpr size_t ANY_RECORD_LENGTH = static_cast<size_t>(-1);

struct CsvReadResult {
    std::vector<CsvRecord> records;
    std::vector<size_t> lines;  // the line each record starts on, from 1
    // Empty when the whole text was read, else the fault and its line: "line 4 has ...".
    std::string error;
};

// Fields are taken as written: no blanks are trimmed. Lines end at LF, CR LF or a lone CR. A
// record longer than maxRecordBytes (its bytes up to its line end) is a fault, found before
// its fields take more memory than that.
CsvReadResult readCsvRecords(std::string_view text, size_t maxRecordBytes = ANY_RECORD_LENGTH);

// One record's fields.
using CsvFields = std::vector<std::string_view>;

// Splits a plain RFC 4180 text into records as readCsvRecords does, without copying: each
// field is a view of the text, or of a string added to held where doubled quotes had to be
// undone; onRecord also gets the record's line. False where the text is not plain (a quote
// inside an unquoted field, anything but a comma or a line end after a closing quote, a quote
// left open) or a record is longer than maxRecordBytes: readCsvRecords then has the last word
// and names the fault. onRecord may have seen records before that.
bool splitPlainCsv(std::string_view text, std::deque<std::string>& held,
                   const std::function<void(const CsvFields&, size_t line)>& onRecord,
                   size_t maxRecordBytes = ANY_RECORD_LENGTH);

// The field as it goes into a record: quoted only when it holds a comma, quote or line end.
std::string csvField(std::string_view value);

}  // namespace tw
