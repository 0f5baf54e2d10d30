/*
 * Tells whether a box overlaps none of those already taken; while nothing is taken, any box is
 * free.
 */
#include "reports/label_room.h"

#include <algorithm>

namespace tw {

bool LabelRoom::free(const Box& box) const {
    return std::none_of(taken_.begin(), taken_.end(),
                        [&box](const Box& taken) { return taken.overlaps(box); });
}

}  // namespace tw
