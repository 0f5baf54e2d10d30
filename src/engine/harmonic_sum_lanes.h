#pragma once
// The harmonic sum at several instants at once, one instant to a vector lane. Every lane makes
// exactly the operations of the one-instant sum in the same order and widths, so its heights are
// bit for bit those of heightAtStep, heightAtMinute and buildHourlySeries.
#include <array>
#include <cstdint>

#include "common/program_tables.h"
#include "engine/engine_state.h"
#include "engine/harmonic_sum.h"

namespace tw {

// SCALAR is the one-instant code itself; SSE2 is in every x86-64; AVX2 is chosen when the CPU
// has it. TIDEWATCH_SIMD=scalar|sse2|avx2 in the environment forces one (a forced path the CPU
// lacks falls back to the best it has).
enum class SimdPath : uint8_t { SCALAR, SSE2, AVX2 };

SimdPath simdPath();
bool simdPathSupported(SimdPath path);
// The path a TIDEWATCH_SIMD value asks for (null or unknown: the best the CPU has).
SimdPath simdPathForSetting(const char* setting);
const char* simdPathName(SimdPath path);
// For tests and benchmarks that compare the paths in one process; unsupported paths are ignored.
void setSimdPath(SimdPath path);

// Constituents padded to whole vectors: the padding slots have amplitude, phase and speed 0, so
// their lanes stay defined and are never summed.
constexpr int LANE_SLOTS = 120;
static_assert(LANE_SLOTS >= ACTIVE_SLOTS - 1 && LANE_SLOTS % 8 == 0);

enum class LaneSpeed : uint8_t { PER_HOUR, PER_SIX_MINUTES, PER_MINUTE };

// The quarter-wave table as it is and negated behind it: slot i + NEGATED holds -table[i], so a
// lane reads the signed cosine of its quadrant in one load. The negation is exact, and so
// amplitude x -cosine is exactly -1 x amplitude x cosine.
constexpr int NEGATED = COSINE_SLOTS;
using SignedCosines = std::array<double, 2 * COSINE_SLOTS>;

// The active constituents 0-based (slot n + 1 of ActiveConstituents is lane slot n).
struct LaneConstituents {
    int count = 0;
    alignas(32) std::array<float, LANE_SLOTS> amplitude{};
    alignas(32) std::array<float, LANE_SLOTS> initialPhase{};
    alignas(32) std::array<std::array<double, LANE_SLOTS>, 3> speed{};  // by LaneSpeed
    // Every speed below a circle less one unit: one subtraction wraps any advanced phase.
    std::array<bool, 3> wrapsOnce{};
    const double* signedCosines = nullptr;
};

void prepareLaneConstituents(const CosineTable& table, const ActiveConstituents& active,
                             LaneConstituents& lanes);

using LanePhases = std::array<float, LANE_SLOTS>;

// Block widths: any multiple of 4 from 8 to MAX_BLOCK instants.
constexpr int MIN_BLOCK = 8;
constexpr int MAX_BLOCK = 24;

// How instant 0 of a block gets its phases: reduced initial phases (hour 0 of the series),
// ABSOLUTE at T0, or one ADVANCE from the phases handed in.
enum class FirstInstant : uint8_t { INITIAL, ABSOLUTE, ADVANCE };

struct LaneBlock {
    LaneSpeed speed = LaneSpeed::PER_HOUR;
    FirstInstant first = FirstInstant::ABSOLUTE;
    bool absoluteAfter = false;  // instants 1.. ABSOLUTE at T0 + l, else each one ADVANCE on
    int32_t T0 = 0;
    int width = MIN_BLOCK;
    float startSum = 0.0f;  // the sum before the first term
    bool meanLevelLast = false;
    double meanLevel = 0.0;    // added in double after the last term when meanLevelLast
    int keep = MIN_BLOCK - 1;  // the instant whose phases are handed back
};

// heights[0..width-1]; phases: in, those before instant 0 (read for ADVANCE); out, those of
// instant keep. Runs on the current path (the portable form below on SCALAR).
void evaluateLanes(const CosineTable& table, const LaneConstituents& constituents,
                   const LaneBlock& block, LanePhases& phases, float* heights);

// buildHourlySeries in blocks of hours, leaving the phases of hour N as it does.
void buildHourlySeriesInLanes(const CosineTable& table, int16_t numberOfDays, EngineState& state);

// The same operations one instant after another, for machines without vector paths.
void evaluateLanesPortable(const CosineTable& table, const LaneConstituents& constituents,
                           const LaneBlock& block, LanePhases& phases, float* heights);

}  // namespace tw
