// Every current station for a few days on each path of the harmonic sum and with one worker
// or many: the bytes are the scalar path's, on one thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/harmonic_sum_lanes.h"
#include "support/command_runs.h"

namespace tw {
namespace {

TEST(CurrentsPaths, EveryPathAndAnyNumberOfWorkersPrintTheSameCurrents) {
    const std::vector<std::string> args = {
        "--data", test::BUNDLED_DATA, "currents", "--all",  "--start", "2031-01-30", "--days",
        "3",      "--format",         "csv",      "--time", "utc"};
    auto withJobs = [&](const char* jobs) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--jobs", jobs});
        return a;
    };
    const test::ChildResult scalar =
        test::runTidewatch(withJobs("1"), {}, {{"TIDEWATCH_SIMD", "scalar"}});
    ASSERT_EQ(scalar.status, 0) << scalar.err;
    ASSERT_GT(scalar.out.size(), 2000000u);
    for (const SimdPath path : {SimdPath::SSE2, SimdPath::AVX2}) {
        if (!simdPathSupported(path)) continue;
        const test::ChildResult lanes =
            test::runTidewatch(withJobs("8"), {}, {{"TIDEWATCH_SIMD", simdPathName(path)}});
        ASSERT_EQ(lanes.status, 0) << lanes.err;
        EXPECT_TRUE(lanes.out == scalar.out) << simdPathName(path) << " differs";
    }
}

}  // namespace
}  // namespace tw
