#pragma once
// The room a picture's words and marks take, so that none is set over another.
#include <vector>

namespace tw {

struct Box {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Sharing an edge is no overlap.
    bool overlaps(const Box& other) const {
        return x < other.right() && other.x < right() && y < other.bottom() && other.y < bottom();
    }
    bool within(const Box& outer) const {
        return x >= outer.x && y >= outer.y && right() <= outer.right() &&
               bottom() <= outer.bottom();
    }
    Box grown(double by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
};

class LabelRoom {
  public:
    bool free(const Box& box) const;
    void take(const Box& box) { taken_.push_back(box); }

  private:
    std::vector<Box> taken_;
};

}  // namespace tw
