#pragma once
// Items of a request run on a pool of worker threads, started in order and never far ahead of
// the first one not done, so that what each makes for its turn is little held; the first that
// fails stops those after it.
#include <cstddef>
#include <functional>

namespace tw {

// Runs items 0..count-1 on jobs threads (1: on this one, in turn); where fewer can start, on
// those that did, or on this one. run(i) runs item i and says whether it succeeded; an item
// after a failed one is not run. afterEach(i), when given, is called after each item's turn,
// run or not. progress, when given, is called now and then from this thread with the items
// done. mayRunAhead, when given, says whether the workers may start items further ahead of one
// that runs long. Returns the first failed item, or count when none failed.
size_t runInOrder(size_t count, int jobs, const std::function<bool(size_t item)>& run,
                  const std::function<void(size_t item)>& afterEach = {},
                  const std::function<void(size_t done)>& progress = {},
                  const std::function<bool()>& mayRunAhead = {});

}  // namespace tw
