#pragma once
// An answer held whole before it is sent, up to a size: a request for more (a year of minute
// levels at fifty stations) is refused instead of filling the memory of a small machine.
#include <cstddef>
#include <string>

#include "reports/output_sink.h"

namespace tw {

class CappedSink : public OutputSink {
  public:
    explicit CappedSink(size_t cap) : cap_(cap) {}
    std::string write(std::string_view bytes) override {
        if (text_.size() + bytes.size() > cap_) {
            overflowed_ = true;
            return tooLarge();
        }
        text_.append(bytes);
        return {};
    }
    bool overflowed() const { return overflowed_; }
    std::string take() { return std::move(text_); }
    std::string tooLarge() const {
        return "the answer would be larger than " + std::to_string(cap_ >> 20) +
               " MiB: ask for fewer stations, a shorter period or a longer step";
    }

  private:
    size_t cap_;
    bool overflowed_ = false;
    std::string text_;
};

}  // namespace tw
