#include "common/csv_records.h"

#include <csv.h>

#include <bit>
#include <cstdint>
#include <cstring>

namespace tw {

namespace {

struct Collector {
    std::vector<CsvRecord> records;
    CsvRecord current;
};

void onField(void* field, size_t length, void* data) {
    auto* c = static_cast<Collector*>(data);
    c->current.emplace_back(static_cast<const char*>(field), length);
}

void onRecordEnd(int, void* data) {
    auto* c = static_cast<Collector*>(data);
    c->records.push_back(std::move(c->current));
    c->current.clear();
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

}  // namespace

CsvReadResult readCsvRecords(std::string_view text) {
    csv_parser parser;
    CsvReadResult result;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        result.error = "cannot set up the CSV reader";
        return result;
    }
    csv_set_space_func(&parser, noBlanks);
    Collector collector;
    const size_t read =
        csv_parse(&parser, text.data(), text.size(), onField, onRecordEnd, &collector);
    if (read != text.size() || csv_fini(&parser, onField, onRecordEnd, &collector) != 0) {
        result.error = csv_strerror(csv_error(&parser));
        // The record where the reader stopped, counted from 1.
        result.error += " in record " + std::to_string(collector.records.size() + 1);
    }
    csv_free(&parser);
    result.records = std::move(collector.records);
    return result;
}

bool splitPlainCsv(std::string_view text, std::deque<std::string>& held,
                   const std::function<void(const CsvFields&)>& onRecord) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto lineEnd = [](char c) { return c == '\n' || c == '\r'; };
    const auto find = [](const char* from, const char* to, char c) {
        return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(to - from)));
    };
    CsvFields fields;
    while (p < end) {
        // Line ends before a record are blank lines, which libcsv passes over.
        if (lineEnd(*p)) {
            ++p;
            continue;
        }
        fields.clear();
        // Most records: one line without quotes or carriage returns, split at its commas.
        const char* const newline = find(p, end, '\n');
        const char* const lineStop = newline ? newline : end;
        if (!find(p, lineStop, '"') && !find(p, lineStop, '\r')) {
            splitAtCommas(p, lineStop, fields);
            onRecord(fields);
            p = newline ? newline + 1 : end;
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
                fields.emplace_back(start, static_cast<size_t>(p - start));
            }
            if (p == end || *p != ',') break;
            ++p;
        }
        onRecord(fields);
        if (p < end) ++p;  // the record's line end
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
