// The almanac's costs: what a request shares (the sun's and moon's tables, the phases) and what
// each station adds.
#include <benchmark/benchmark.h>

#include <chrono>

#include "almanac/shared_almanac.h"

namespace tw {
namespace {

using namespace std::chrono;

UtcInterval daysFrom2027(int days) {
    const UtcTime begin = sys_days{2027y / 1 / 1};
    return {begin, begin + std::chrono::days{days}};
}

void BM_SharedAlmanacForAYear(benchmark::State& state) {
    const UtcInterval year = daysFrom2027(366);
    for (auto _ : state) {
        SharedAlmanac almanac(year, {true, true});
        benchmark::DoNotOptimize(&almanac);
    }
}
BENCHMARK(BM_SharedAlmanacForAYear)->Unit(benchmark::kMillisecond);

void BM_StationSunAndMoonForAMonth(benchmark::State& state) {
    const UtcInterval month = daysFrom2027(31);
    const SharedAlmanac almanac(month, {true, true});
    double latitude = 30.0;
    for (auto _ : state) {
        latitude = latitude > 50.0 ? 30.0 : latitude + 0.7;
        benchmark::DoNotOptimize(almanac.events({latitude, -122.5}, month));
    }
}
BENCHMARK(BM_StationSunAndMoonForAMonth)->Unit(benchmark::kMicrosecond);

// A year of sunrises and sunsets at a station, on as many threads at once as the worker pool
// runs: items_per_second grows with the threads as far as the ephemeris library's lock lets it.
void BM_StationSunForAYearOnThreads(benchmark::State& state) {
    static const UtcInterval year = daysFrom2027(366);
    static const SharedAlmanac almanac(year, {true, false});
    double latitude = -50.0 + 7.0 * state.thread_index();
    for (auto _ : state) {
        latitude = latitude > 60.0 ? -50.0 : latitude + 0.7;
        benchmark::DoNotOptimize(almanac.events({latitude, -122.5}, year));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StationSunForAYearOnThreads)
    ->ThreadRange(1, 16)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tw
