#include "bench_data.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace tw::bench {

namespace fs = std::filesystem;

namespace {

// The principal constituents first, then shallow-water ones, as a large harbour has them.
constexpr int ACTIVE_SLOTS[BENCH_ACTIVE_CONSTITUENTS] = {
    34, 42, 35, 47, 33, 13, 27, 14, 36, 37, 39, 46, 43, 44, 20, 25, 12, 10, 4,
    1,  2,  3,  15, 16, 17, 21, 23, 38, 40, 48, 49, 63, 64, 71, 72, 85, 98};

std::string stationFile() {
    std::string s;
    for (int i = 1; i <= 299; ++i) {
        const int ref = i % BENCH_REFERENCE_STATIONS;
        s += std::to_string(i) + ",\"Bench station " + std::to_string(i) + ", Harbour\"\r\n";
        s += "BENCH" + std::to_string(ref) + "," + std::to_string(i % 80 - 40) + "," +
             std::to_string(i % 60) + "," + std::to_string(i % 300 - 150) + ",12," +
             std::to_string(i % 3 - 1) + "\r\n";
        s += std::to_string(i % 60) + "," + std::to_string(i % 2) + "," +
             std::to_string((i * 7) % 60) + "," + std::to_string(80 + i % 40) + "," +
             std::to_string(i % 9 - 4) + "\r\n";
        s += std::to_string(85 + i % 30) + "," + std::to_string(i % 5 - 2) + ",-8,0\r\n";
    }
    return s + "0,\"\"\r\n";
}

struct Directory {
    fs::path path;
    Directory() {
        std::string tmpl = (fs::temp_directory_path() / "tidewatch-bench-XXXXXX").string();
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot create the bench directory");
        path = name.data();
        fs::create_directories(path / "REFSTA");
        fs::create_directories(path / "SUBSTA");
        for (int n = 0; n < BENCH_REFERENCE_STATIONS; ++n)
            std::ofstream(path / "REFSTA" / ("BENCH" + std::to_string(n) + ".xhc"),
                          std::ios::binary)
                << benchHarmonicFile(n);
        std::ofstream(path / "SUBSTA" / "SUBREG.44", std::ios::binary) << stationFile();
        std::ofstream(path / "HISTORY.DAT", std::ios::binary)
            << "\"4\",\"4\",\"Bench station 1\",1\r\n";
    }
    ~Directory() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

std::string benchHarmonicFile(int n) {
    int amplitude[103] = {}, phase[103] = {};
    for (int i = 0; i < BENCH_ACTIVE_CONSTITUENTS; ++i) {
        const int slot = ACTIVE_SLOTS[i];
        amplitude[slot] = i == 0 ? 1800 + 40 * n : 900 / (i + 1) + 5;
        phase[slot] = (slot * 397 + n * 211) % 3600;
    }
    std::string s = std::to_string(3000 + 50 * n) + ",0\r\n";
    for (int k = 1; k <= 102; ++k)
        s += std::to_string(amplitude[k]) + "," + std::to_string(phase[k]) + "\r\n";
    return s;
}

const fs::path& benchDataDirectory() {
    static const Directory directory;
    return directory.path;
}

}  // namespace tw::bench
