// The whole program on each path of the harmonic sum, chosen by TIDEWATCH_SIMD as a user would:
// every byte of the predictions is the same as on the scalar path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/harmonic_sum_lanes.h"
#include "support/child_process.h"

namespace tw {
namespace {

TEST(PredictSimdPaths, EveryPathPrintsTheScalarPredictions) {
    const std::string data = (std::filesystem::path(TIDEWATCH_SOURCE_DIR) / "data").string();
    // Two large subregions, a month from a date in each half of the year.
    const std::vector<std::vector<std::string>> requests = {
        {"--subregion", "44", "--station", "all", "--start", "2027-07-01", "--days", "31",
         "--format", "csv"},
        {"--subregion", "16", "--station", "all", "--start", "2031-01-17", "--days", "31",
         "--format", "csv", "--units", "m"},
    };
    for (const auto& request : requests) {
        std::vector<std::string> args = {"--data", data, "predict"};
        args.insert(args.end(), request.begin(), request.end());
        const test::ChildResult scalar =
            test::runTidewatch(args, {}, {{"TIDEWATCH_SIMD", "scalar"}});
        ASSERT_EQ(scalar.status, 0) << scalar.err;
        ASSERT_GT(scalar.out.size(), 100000u);
        for (const SimdPath path : {SimdPath::SSE2, SimdPath::AVX2}) {
            if (!simdPathSupported(path)) continue;
            const test::ChildResult lanes =
                test::runTidewatch(args, {}, {{"TIDEWATCH_SIMD", simdPathName(path)}});
            ASSERT_EQ(lanes.status, 0) << lanes.err;
            EXPECT_TRUE(lanes.out == scalar.out)
                << simdPathName(path) << " differs for subregion " << request[1];
        }
    }
}

}  // namespace
}  // namespace tw
