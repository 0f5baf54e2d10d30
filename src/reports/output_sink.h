#pragma once
// Where a report's bytes go: standard output for the command line, a buffer for a test or an
// answer held whole. Written from one thread at a time.
#include <string>
#include <string_view>

namespace tw {

class OutputSink {
  public:
    virtual ~OutputSink() = default;
    // Empty when every byte was taken; else why not, as one line for the user. Nothing is
    // written after a failed write.
    virtual std::string write(std::string_view bytes) = 0;
};

class StringSink : public OutputSink {
  public:
    std::string write(std::string_view bytes) override {
        text_.append(bytes);
        return {};
    }
    const std::string& text() const { return text_; }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

}  // namespace tw
