#pragma once
// Keys from a script, nothing shown: the program's screens are read back from the console.
#include <cstddef>
#include <vector>

#include "console/backend.h"

namespace tw {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(std::vector<Key> keys, bool largeGraphics = true);

    Key pollKey() override;
    Key waitKey() override;
    void present(const Console&) override {}
    bool supportsLargeGraphics() const override { return largeGraphics_; }

    bool exhausted() const { return next_ >= keys_.size(); }

  private:
    std::vector<Key> keys_;
    size_t next_ = 0;
    size_t emptyPolls_ = 0;
    bool largeGraphics_;
};

}  // namespace tw
