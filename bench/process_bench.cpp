// Whole processes: wall time per run and the peak resident memory. The predict command on the
// generated bench data and on the bundled data, the start of a process that does nothing, and
// neaps on the same stations as tidewatch (bench/neaps, set up by `make bench`).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_data.h"

namespace tw {
namespace {

const std::string BUNDLED_DATA = TIDEWATCH_SOURCE_DIR "/data";
const std::string NEAPS_DIR = TIDEWATCH_SOURCE_DIR "/bench/neaps";
// The largest subregion of the bundled data: 299 stations, all of them in neaps' database.
const std::string LARGEST_SUBREGION = "16";

// The peak resident memory of the traced child, from its own address space: its VmHWM while it
// is stopped at its exit. wait4's ru_maxrss would not do: it also counts the address space the
// child had before its exec, which is this benchmark's own (several MiB, more than /bin/true).
long highWaterKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct ProcessPeak {
    long kib = -1;             // -1: the process failed
    bool atExit = false;       // read at its exit stop, not the outer wait4 figure
    double cpuSeconds = 0.0;   // user and system time of all its threads
    double wallSeconds = 0.0;  // from its fork to its end
};

// Runs a program with its output thrown away.
ProcessPeak runProcess(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull < 0 || dup2(devNull, STDOUT_FILENO) < 0) _exit(127);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);  // refused: the run goes on untraced
        execvp(argv[0], argv.data());
        _exit(127);
    }
    long peak = -1;
    bool traced = false;
    int status = 0;
    rusage usage{};
    for (;;) {
        if (wait4(pid, &status, 0, &usage) != pid) return {};
        if (!WIFSTOPPED(status)) break;
        int pass = 0;  // a signal the child was sent goes on to it
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
            peak = highWaterKiB(pid);
        else if (WSTOPSIG(status) == SIGTRAP && !traced)  // its exec
            traced = ptrace(PTRACE_SETOPTIONS, pid, nullptr,
                            PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL) == 0;
        else
            pass = WSTOPSIG(status);
        ptrace(PTRACE_CONT, pid, nullptr, pass);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + 1e-6 * double(t.tv_usec);
    };
    const double cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Untraced, or ended by another thread before its exit stop: the larger, outer figure.
    return peak >= 0 ? ProcessPeak{peak, true, cpu, wall}
                     : ProcessPeak{usage.ru_maxrss, false, cpu, wall};
}

std::vector<std::string> predictWords(const std::string& data,
                                      const std::vector<std::string>& options) {
    std::vector<std::string> words = {TIDEWATCH_BINARY, "--data", data, "predict"};
    words.insert(words.end(), options.begin(), options.end());
    return words;
}

// peak_rss_MiB is the largest of the runs' peaks, median_rss_MiB the middle one: the peaks of a
// multi-threaded run vary by a few hundred KiB with how its workers' allocations fall.
// busy_threads: the processes' CPU time over their wall time, how many threads kept working.
void processCase(benchmark::State& run, const std::vector<std::string>& words) {
    std::vector<long> peaks;
    bool allAtExit = true;
    double cpu = 0.0, wall = 0.0;
    for (auto _ : run) {
        const ProcessPeak p = runProcess(words);
        if (p.kib < 0) {
            run.SkipWithError("the process failed");
            return;
        }
        peaks.push_back(p.kib);
        allAtExit = allAtExit && p.atExit;
        cpu += p.cpuSeconds;
        wall += p.wallSeconds;
    }
    if (peaks.empty()) return;
    run.counters["busy_threads"] = wall > 0 ? cpu / wall : 0;
    std::sort(peaks.begin(), peaks.end());
    run.counters["peak_rss_MiB"] = static_cast<double>(peaks.back()) / 1024.0;
    run.counters["median_rss_MiB"] = static_cast<double>(peaks[peaks.size() / 2]) / 1024.0;
    run.counters["rss_at_exit"] = allAtExit ? 1 : 0;
}

// What any process costs here: the floor under a one-station prediction.
void BM_TrueProcess(benchmark::State& run) {
    processCase(run, {"/bin/true"});
}
BENCHMARK(BM_TrueProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PredictProcessOneStation(benchmark::State& run) {
    processCase(run, predictWords(bench::benchDataDirectory().string(),
                                  {"--subregion", "44", "--station", "7", "--start", "2027-07-01",
                                   "--days", "31"}));
}
BENCHMARK(BM_PredictProcessOneStation)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on the bundled data, whose station index the command line reads too.
void BM_PredictProcessOneBundledStation(benchmark::State& run) {
    processCase(run, predictWords(BUNDLED_DATA, {"--subregion", "44", "--station", "7", "--start",
                                                 "2027-07-01", "--days", "31"}));
}
BENCHMARK(BM_PredictProcessOneBundledStation)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PredictProcessAllStations31Days(benchmark::State& run) {
    processCase(run, predictWords(bench::benchDataDirectory().string(),
                                  {"--subregion", "44", "--station", "all", "--start", "2027-07-01",
                                   "--days", "31", "--format", "csv"}));
}
BENCHMARK(BM_PredictProcessAllStations31Days)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest bundled subregion for 31 days (the engine's span is 34 days), on one worker thread
// and on one a core, as tidewatch computes it; then as neaps does.
void BM_LargestSubregion31Days(benchmark::State& run) {
    std::vector<std::string> options = {
        "--subregion", LARGEST_SUBREGION, "--station", "all",      "--start",
        "2027-07-01",  "--days",          "31",        "--format", "csv"};
    if (run.range(0) > 0) options.insert(options.end(), {"--jobs", std::to_string(run.range(0))});
    processCase(run, predictWords(BUNDLED_DATA, options));
}
BENCHMARK(BM_LargestSubregion31Days)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)  // the default: one a core
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every bundled station from start for some days, on jobs threads (0: the program's choice).
std::vector<std::string> wholeCatalogue(const std::string& start, int64_t days, int64_t jobs,
                                        const std::vector<std::string>& more = {}) {
    std::vector<std::string> options = {"--subregion", "all", "--station", "all",
                                        "--start",     start, "--days",    std::to_string(days),
                                        "--format",    "csv"};
    options.insert(options.end(), more.begin(), more.end());
    if (jobs > 0) options.insert(options.end(), {"--jobs", std::to_string(jobs)});
    return predictWords(BUNDLED_DATA, options);
}

// Every bundled station in one process, for a month and for a year.
void BM_WholeCatalogue(benchmark::State& run) {
    processCase(run, wholeCatalogue("2027-01-01", run.range(0), run.range(1)));
}
BENCHMARK(BM_WholeCatalogue)
    ->ArgNames({"days", "jobs"})
    ->Args({31, 1})
    ->Args({31, 0})
    ->Args({366, 1})
    ->Args({366, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One day of every bundled station in the middle of a month: its events still come from the
// month's run, from the 1st to two days past the day.
void BM_WholeCatalogueOneDay(benchmark::State& run) {
    processCase(run, wholeCatalogue("2027-07-15", 1, run.range(0)));
}
BENCHMARK(BM_WholeCatalogueOneDay)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every bundled current station in one process, beside the tide catalogue: 856 with harmonic
// constants and 1705 subordinates, each running its reference's half-month engine runs itself.
void BM_AllCurrentStations(benchmark::State& run) {
    std::vector<std::string> words = {TIDEWATCH_BINARY, "--data", BUNDLED_DATA,
                                      "currents",       "--all",  "--start",
                                      "2027-01-01",     "--days", std::to_string(run.range(0)),
                                      "--format",       "csv"};
    if (run.range(1) > 0) words.insert(words.end(), {"--jobs", std::to_string(run.range(1))});
    processCase(run, words);
}
BENCHMARK(BM_AllCurrentStations)
    ->ArgNames({"days", "jobs"})
    ->Args({31, 1})
    ->Args({31, 0})
    ->Args({366, 1})
    ->Args({366, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The whole catalogue as a calendar, written station by station as csv is: its peak memory is
// bounded as csv's is, by the output held ahead of its turn (at most 8 MiB a worker), never by
// the calendar's size. libical's part runs one thread at a time and sets the pace.
void BM_WholeCatalogueCalendar(benchmark::State& run) {
    processCase(run, predictWords(BUNDLED_DATA, {"--subregion", "all", "--station", "all",
                                                 "--start", "2027-01-01", "--days",
                                                 std::to_string(run.range(0)), "--format", "ics"}));
}
BENCHMARK(BM_WholeCatalogueCalendar)
    ->ArgName("days")
    ->Arg(7)
    ->Arg(31)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WholeCatalogueCalendar)
    ->ArgName("days")
    ->Arg(366)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sun's rises and sets at every bundled station: the stations' threads share the ephemeris
// library, whose lock must not hold them back.
void BM_WholeCatalogueSun(benchmark::State& run) {
    processCase(
        run, wholeCatalogue("2027-01-01", run.range(0), run.range(1), {"--sun", "--time", "utc"}));
}
BENCHMARK(BM_WholeCatalogueSun)
    ->ArgNames({"days", "jobs"})
    ->Args({31, 1})
    ->Args({31, 0})
    ->Args({366, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A chart of three days with the nights and the moon, as the README's: the drawing module
// loaded (cairo, pango, fontconfig) and one station predicted with its curve.
void BM_ChartProcess(benchmark::State& run) {
    const std::string chart =
        (std::filesystem::temp_directory_path() / "tidewatch-bench-chart.png").string();
    processCase(run, predictWords(BUNDLED_DATA,
                                  {"--subregion", "44", "--station", "170", "--start", "2027-07-17",
                                   "--days", "3", "--sun", "--moon", "--chart", chart}));
    std::filesystem::remove(chart);
}
BENCHMARK(BM_ChartProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// Tide tables: a year at one station (13 pages), and a month of the largest subregion (598
// pages) drawn in station order while the workers predict the stations after.
void BM_TablesProcess(benchmark::State& run) {
    const bool subregion = run.range(0) == 0;
    processCase(run, predictWords(BUNDLED_DATA,
                                  {"--subregion", subregion ? LARGEST_SUBREGION : "44", "--station",
                                   subregion ? "all" : "170", "--start", "2027-01-01", "--days",
                                   subregion ? "31" : "365", "--format", "pdf"}));
}
BENCHMARK(BM_TablesProcess)
    ->ArgName("one_station_year")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_NeapsLargestSubregion34Days(benchmark::State& run) {
    if (access((NEAPS_DIR + "/node_modules/neaps/package.json").c_str(), R_OK) != 0) {
        run.SkipWithError("neaps is not installed (make bench sets it up where Node.js is)");
        return;
    }
    processCase(run, {"node", NEAPS_DIR + "/predict-subregion.mjs", BUNDLED_DATA + "/STATIONS.csv",
                      LARGEST_SUBREGION, "2027-07-01", "31"});
}
BENCHMARK(BM_NeapsLargestSubregion34Days)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace tw
