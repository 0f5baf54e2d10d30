// The option checks that need no data, on their own.
#include "cli/predict_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace tw {
namespace {

// Threads beyond a few a core only hold output ahead of the writer (megabytes each) and
// stacks: a large --jobs runs on as many as help.
TEST(PredictOptions, JobsAreCappedAtTwoACore) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const struct {
        std::string typed;
        int jobs;
    } cases[] = {
        {"1", 1},
        {"2", std::min(2, 2 * cores)},
        {"1024", 2 * cores},
        {std::to_string(2 * cores + 1), 2 * cores},
    };
    for (const auto& c : cases) {
        const Checked<int> checked = checkJobs(c.typed);
        ASSERT_TRUE(checked.value) << c.typed << ": " << checked.error;
        EXPECT_EQ(*checked.value, c.jobs) << c.typed;
    }
    for (const char* bad : {"0", "-1", "1025", "x", ""}) EXPECT_FALSE(checkJobs(bad).value) << bad;
}

}  // namespace
}  // namespace tw
