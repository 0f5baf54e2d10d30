#include "files/data_items.h"

#include <charconv>
#include <limits>

namespace tw {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

std::string trimTrailingBlanks(std::string s) {
    while (!s.empty() && isBlank(s.back())) s.pop_back();
    return s;
}

template <typename Int>
Int parseInteger(const std::string& item) {
    std::string_view digits = item;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) throw ReadError("number expected, found \"" + item + "\"");
    // Parse as 64-bit so that values just outside the type are reported as out of range.
    long long magnitude = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (ec == std::errc::result_out_of_range) throw ReadError("number out of range: " + item);
    if (ec != std::errc() || end != digits.data() + digits.size() || magnitude < 0)
        throw ReadError("number expected, found \"" + item + "\"");
    long long value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max())
        throw ReadError("number out of range: " + item);
    return static_cast<Int>(value);
}

}  // namespace

ItemReader::ItemReader(std::string content, bool numbersEndAtBlank)
    : content_(std::move(content)), numbersEndAtBlank_(numbersEndAtBlank) {}

bool ItemReader::atEnd() const {
    for (size_t i = pos_; i < content_.size(); ++i)
        if (!isBlank(content_[i]) && !isLineEnd(content_[i])) return false;
    return true;
}

std::string ItemReader::rawItem(bool numeric) {
    const size_t n = content_.size();
    // Blanks and line ends before an item are skipped.
    while (pos_ < n && (isBlank(content_[pos_]) || isLineEnd(content_[pos_]))) ++pos_;
    if (pos_ >= n) throw ReadError("end of file before an expected item");

    std::string item;
    bool endedAtBlank = false;
    lastItemCut_ = false;
    if (content_[pos_] == '"') {
        ++pos_;
        // A missing closing quote ends the item at the line end, not at the end of the file.
        while (pos_ < n && content_[pos_] != '"' && !isLineEnd(content_[pos_]))
            item += content_[pos_++];
        if (pos_ < n && content_[pos_] == '"')
            ++pos_;
        else
            lastItemCut_ = true;
        // Anything between the closing quote and the separator is dropped.
        while (pos_ < n && content_[pos_] != ',' && !isLineEnd(content_[pos_])) ++pos_;
    } else {
        while (pos_ < n && content_[pos_] != ',' && !isLineEnd(content_[pos_])) {
            if (numeric && numbersEndAtBlank_ && isBlank(content_[pos_])) {
                endedAtBlank = true;
                break;
            }
            item += content_[pos_++];
        }
        item = trimTrailingBlanks(std::move(item));
    }

    // Consume the separator: a comma, or one line end (CR LF counts as one).
    while (pos_ < n && isBlank(content_[pos_])) ++pos_;
    if (pos_ < n && content_[pos_] == ',') {
        ++pos_;
    } else if (pos_ < n && content_[pos_] == '\r') {
        ++pos_;
        if (pos_ < n && content_[pos_] == '\n') ++pos_;
    } else if (pos_ < n && content_[pos_] == '\n') {
        ++pos_;
    } else if (endedAtBlank) {
        // The blank was the separator; the next item starts here.
    } else {
        lastItemCut_ = true;
    }
    return item;
}

std::string ItemReader::readText() {
    return rawItem(false);
}

int16_t ItemReader::readInt16() {
    return parseInteger<int16_t>(rawItem(true));
}

int32_t ItemReader::readInt32() {
    return parseInteger<int32_t>(rawItem(true));
}

ItemWriter& ItemWriter::text(std::string_view value) {
    if (!first_) line_ += ',';
    first_ = false;
    line_ += '"';
    line_ += value;
    line_ += '"';
    return *this;
}

ItemWriter& ItemWriter::number(long value) {
    if (!first_) line_ += ',';
    first_ = false;
    line_ += std::to_string(value);
    return *this;
}

std::string ItemWriter::line() const {
    return line_ + "\r\n";
}

}  // namespace tw
