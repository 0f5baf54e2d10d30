#include "common/csv_records.h"

#include <csv.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

namespace tw {

namespace {

// What libcsv gives, and where the record being read began.
struct Collector {
    std::vector<CsvRecord> records;
    std::vector<size_t> lines;
    CsvRecord current;
    size_t maxRecordBytes = ANY_RECORD_LENGTH;
    size_t recordLine = 0;  // 0 between records
    size_t recordStart = 0;
    size_t lineEnd = 0;  // where the piece being read ends its line, where a record can end
    bool tooLong = false;
};

void onField(void* field, size_t length, void* data) {
    auto* c = static_cast<Collector*>(data);
    c->current.emplace_back(static_cast<const char*>(field), length);
}

void onRecordEnd(int, void* data) {
    auto* c = static_cast<Collector*>(data);
    if (c->lineEnd - c->recordStart > c->maxRecordBytes) c->tooLong = true;
    c->records.push_back(std::move(c->current));
    c->lines.push_back(c->recordLine);
    c->current.clear();
    c->recordLine = 0;
}

int noBlanks(unsigned char) {
    return 0;
}

// The high bit of each byte of v that equals c, exactly.
constexpr uint64_t bytesEqual(uint64_t v, unsigned char c) {
    constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
    const uint64_t x = v ^ (0x0101010101010101ULL * c);
    return ~(((x & low7) + low7) | x | low7);
}

// The fields of a line that holds no quote and no line end, split at its commas eight bytes
// at a time.
void splitAtCommas(const char* p, const char* stop, CsvFields& fields) {
    const char* field = p;
    if constexpr (std::endian::native == std::endian::little) {
        for (; stop - p >= 8; p += 8) {
            uint64_t v = 0;
            std::memcpy(&v, p, 8);
            for (uint64_t commas = bytesEqual(v, ','); commas != 0; commas &= commas - 1) {
                const char* const comma = p + std::countr_zero(commas) / 8;
                fields.emplace_back(field, static_cast<size_t>(comma - field));
                field = comma + 1;
            }
        }
    }
    for (; p < stop; ++p) {
        if (*p == ',') {
            fields.emplace_back(field, static_cast<size_t>(p - field));
            field = p + 1;
        }
    }
    fields.emplace_back(field, static_cast<size_t>(stop - field));
}

// Where the line that starts at from ends (the position of its CR or LF), and where the next
// one starts; both are stop when no line end comes before it.
std::pair<size_t, size_t> lineEndBefore(std::string_view text, size_t from, size_t stop) {
    for (size_t i = from; i < stop; ++i) {
        if (text[i] == '\n') return {i, i + 1};
        if (text[i] == '\r') return {i, i + 1 < text.size() && text[i + 1] == '\n' ? i + 2 : i + 1};
    }
    return {stop, stop};
}

std::string lineFault(size_t line, const std::string& fault) {
    return "line " + std::to_string(line) + " " + fault;
}

}  // namespace

CsvReadResult readCsvRecords(std::string_view text, size_t maxRecordBytes) {
    csv_parser parser;
    CsvReadResult result;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        result.error = "cannot set up the CSV reader";
        return result;
    }
    csv_set_space_func(&parser, noBlanks);
    Collector c;
    c.maxRecordBytes = maxRecordBytes;
    // A line at a time, and at most one byte over the bound, so that each record's line is
    // known and a record's fields never grow far past the bound unseen.
    const size_t pieceBytes =
        maxRecordBytes < text.size() ? maxRecordBytes + 1 : std::max<size_t>(text.size(), 1);
    size_t line = 1;
    size_t at = 0;
    while (at < text.size() && result.error.empty()) {
        const auto [lineEnd, next] =
            lineEndBefore(text, at, std::min(text.size(), at + pieceBytes));
        const bool blank = lineEnd == at && next > at;
        if (c.recordLine == 0 && !blank) {
            c.recordLine = line;
            c.recordStart = at;
        }
        c.lineEnd = lineEnd;
        const size_t length = next - at;
        const size_t read = csv_parse(&parser, text.data() + at, length, onField, onRecordEnd, &c);
        if (read != length) {
            const int error = csv_error(&parser);
            if (error != CSV_EPARSE)
                result.error =
                    lineFault(line, std::string("cannot be read: ") + csv_strerror(error));
            else if (text[at + read] == '"')
                result.error =
                    lineFault(line, "has a quote inside a field that does not start with one");
            else
                result.error = lineFault(line, "has text after the closing quote of a field");
        } else if (c.tooLong || (c.recordLine != 0 && next - c.recordStart > maxRecordBytes)) {
            result.error = lineFault(c.tooLong ? c.lines.back() : c.recordLine,
                                     "is longer than " + std::to_string(maxRecordBytes) + " bytes");
        }
        if (next > lineEnd) ++line;
        at = next;
    }
    if (result.error.empty()) {
        const size_t lastLine = c.recordLine;
        c.lineEnd = text.size();
        if (csv_fini(&parser, onField, onRecordEnd, &c) != 0)
            result.error = lineFault(lastLine, "has a quote that is never closed");
        else if (c.tooLong)
            result.error =
                lineFault(lastLine, "is longer than " + std::to_string(maxRecordBytes) + " bytes");
    }
    csv_free(&parser);
    result.records = std::move(c.records);
    result.lines = std::move(c.lines);
    return result;
}

bool splitPlainCsv(std::string_view text, std::deque<std::string>& held,
                   const std::function<void(const CsvFields&, size_t line)>& onRecord,
                   size_t maxRecordBytes) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto lineEnd = [](char c) { return c == '\n' || c == '\r'; };
    // A line ends at LF, and at a CR that no LF follows.
    const auto endsLine = [end](const char* c) {
        return *c == '\n' || (*c == '\r' && (c + 1 == end || c[1] != '\n'));
    };
    const auto find = [](const char* from, const char* to, char c) {
        return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(to - from)));
    };
    const auto tooLong = [maxRecordBytes](const char* from, const char* to) {
        return static_cast<size_t>(to - from) > maxRecordBytes;
    };
    CsvFields fields;
    size_t line = 1;
    while (p < end) {
        // Line ends before a record are blank lines, which libcsv passes over.
        if (lineEnd(*p)) {
            if (endsLine(p)) ++line;
            ++p;
            continue;
        }
        fields.clear();
        const char* const recordStart = p;
        const size_t recordLine = line;
        // Most records: one line without quotes or carriage returns, split at its commas.
        const char* const newline = find(p, end, '\n');
        const char* const lineStop = newline ? newline : end;
        if (!find(p, lineStop, '"') && !find(p, lineStop, '\r')) {
            if (tooLong(p, lineStop)) return false;
            splitAtCommas(p, lineStop, fields);
            onRecord(fields, recordLine);
            p = newline ? newline + 1 : end;
            ++line;
            continue;
        }
        for (;;) {
            if (p < end && *p == '"') {
                const char* const start = ++p;
                bool doubled = false;
                const char* close = nullptr;
                while (!close) {
                    const char* const quote = find(p, end, '"');
                    if (!quote) return false;
                    if (quote + 1 < end && quote[1] == '"') {
                        doubled = true;
                        p = quote + 2;
                    } else {
                        close = quote;
                    }
                }
                p = close + 1;
                if (p < end && *p != ',' && !lineEnd(*p)) return false;
                if (tooLong(recordStart, p)) return false;
                for (const char* c = start; c < close; ++c)
                    if (lineEnd(*c) && endsLine(c)) ++line;
                if (!doubled) {
                    fields.emplace_back(start, static_cast<size_t>(close - start));
                } else {
                    std::string unquoted;
                    for (const char* c = start; c < close; ++c) {
                        unquoted += *c;
                        if (*c == '"') ++c;
                    }
                    fields.emplace_back(held.emplace_back(std::move(unquoted)));
                }
            } else {
                const char* const start = p;
                while (p < end && *p != ',' && *p != '"' && !lineEnd(*p)) ++p;
                if (p < end && *p == '"') return false;
                if (tooLong(recordStart, p)) return false;
                fields.emplace_back(start, static_cast<size_t>(p - start));
            }
            if (p == end || *p != ',') break;
            ++p;
        }
        onRecord(fields, recordLine);
        // The record's line end; the LF of a CR LF is passed over as a blank line.
        if (p < end) {
            if (endsLine(p)) ++line;
            ++p;
        }
    }
    return true;
}

std::string csvField(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace tw
