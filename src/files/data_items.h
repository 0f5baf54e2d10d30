#pragma once
// Data files are read item by item: commas and line ends separate items, quoted texts may hold
// commas. A missing item, text where a number belongs or a number out of range is a ReadError.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tw {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ItemReader {
  public:
    // numbersEndAtBlank: in files of numbers only, a blank ends a number as a comma does.
    explicit ItemReader(std::string content, bool numbersEndAtBlank = false);

    std::string readText();
    int16_t readInt16();
    int32_t readInt32();
    // True when nothing but blanks and line ends remains.
    bool atEnd() const;
    // Whether the item just read was cut short: a quote left open, or the content's end where
    // its comma or line end belongs.
    bool lastItemCut() const { return lastItemCut_; }

  private:
    std::string rawItem(bool numeric);
    std::string content_;
    size_t pos_ = 0;
    bool numbersEndAtBlank_;
    bool lastItemCut_ = false;
};

// Builds the one line the history file holds: quoted texts, bare numbers, commas, CR LF.
class ItemWriter {
  public:
    ItemWriter& text(std::string_view value);
    ItemWriter& number(long value);
    std::string line() const;  // with CR LF

  private:
    std::string line_;
    bool first_ = true;
};

}  // namespace tw
