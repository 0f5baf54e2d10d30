#pragma once
// A generated data directory for the benchmarks: reference stations of 37 constituents and a
// subregion file of 299 stations, written once per benchmark run.
#include <filesystem>
#include <string>

namespace tw::bench {

constexpr int BENCH_ACTIVE_CONSTITUENTS = 37;
constexpr int BENCH_REFERENCE_STATIONS = 12;

// The directory, created on first use and removed at exit.
const std::filesystem::path& benchDataDirectory();
// Content of reference station n (0-based) with BENCH_ACTIVE_CONSTITUENTS amplitudes.
std::string benchHarmonicFile(int n);

}  // namespace tw::bench
