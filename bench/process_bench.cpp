// The predict command as a whole process: wall time per run and the peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench_data.h"

extern char** environ;

namespace tw {
namespace {

// Runs tidewatch with its output thrown away; returns the child's peak RSS in KiB, or -1.
long runPredict(const std::vector<std::string>& options) {
    std::vector<std::string> words = {TIDEWATCH_BINARY, "--data",
                                      bench::benchDataDirectory().string(), "predict"};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

void processCase(benchmark::State& run, const std::vector<std::string>& options) {
    long peak = 0;
    for (auto _ : run) {
        const long rss = runPredict(options);
        if (rss < 0) {
            run.SkipWithError("predict failed");
            break;
        }
        peak = std::max(peak, rss);
    }
    run.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

void BM_PredictProcessOneStation(benchmark::State& run) {
    processCase(run,
                {"--subregion", "44", "--station", "7", "--start", "2027-07-01", "--days", "31"});
}
BENCHMARK(BM_PredictProcessOneStation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PredictProcessAllStations31Days(benchmark::State& run) {
    processCase(run, {"--subregion", "44", "--station", "all", "--start", "2027-07-01", "--days",
                      "31", "--format", "csv"});
}
BENCHMARK(BM_PredictProcessAllStations31Days)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tw
