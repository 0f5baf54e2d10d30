#pragma once
// Everything the program knows without reading a file; built once at start-up.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tw {

constexpr int CONSTITUENT_COUNT = 102;
constexpr int PHASE_UNITS_PER_CIRCLE = 8192;
constexpr double PHASE_UNITS_PER_DEGREE = 22.755555556;
constexpr double RADIANS_PER_PHASE_UNIT = 0.00076699039394;

struct ProgramTables {
    std::array<std::string, 61> subregionNames{};
    std::array<std::string, 13> monthNames{};
    std::array<int16_t, 13> monthLengths{};
    std::array<double, 111> constituentSpeeds{};  // phase units per hour after start-up
    std::array<double, 2051> cosineTable{};
};

// The five region lines of the region screen, in order.
extern const std::array<std::string_view, 5> REGION_LINES;
// Speeds in degrees per hour, slot k at index k - 1.
extern const std::array<double, CONSTITUENT_COUNT> CONSTITUENT_SPEEDS_DEG;

void fillSubregionNameTable(ProgramTables& tables);
void buildProgramTables(ProgramTables& tables);
// The name for a subregion index; the empty string outside 0..60.
const std::string& subregionName(const ProgramTables& tables, long index);

}  // namespace tw
