#include "engine/harmonic_sum_lanes.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/harmonic_sum_lanes_kernels.h"

namespace tw {

namespace {

struct SignedTable {
    CosineTable source;
    alignas(64) SignedCosines cosines;
};

// Made once for each cosine table (the program has one) and shared by every search: a copy in
// each search's constituents would put 32 KiB more on the stack of every worker thread.
const double* signedCosinesOf(const CosineTable& table) {
    static std::mutex mutex;
    static std::vector<std::unique_ptr<SignedTable>> made;
    const std::lock_guard<std::mutex> lock(mutex);
    for (const auto& m : made)
        if (std::memcmp(m->source.data(), table.data(), sizeof table) == 0)
            return m->cosines.data();
    auto m = std::make_unique<SignedTable>();
    m->source = table;
    std::copy(table.begin(), table.end(), m->cosines.begin());
    std::transform(table.begin(), table.end(), m->cosines.begin() + NEGATED,
                   [](double v) { return -v; });
    made.push_back(std::move(m));
    return made.back()->cosines.data();
}

bool cpuHasAvx2() {
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

SimdPath bestPath() {
#if defined(__x86_64__)
    return cpuHasAvx2() ? SimdPath::AVX2 : SimdPath::SSE2;
#else
    return SimdPath::SCALAR;
#endif
}

std::atomic<SimdPath>& currentPath() {
    static std::atomic<SimdPath> path{simdPathForSetting(std::getenv("TIDEWATCH_SIMD"))};
    return path;
}

constexpr float CIRCLE = static_cast<float>(PHASE_UNITS_PER_CIRCLE);

float reducedPhase(float x) {
    return x - std::floor(x / CIRCLE) * CIRCLE;
}

float advancedPhase(float phase, double speed) {
    auto p = static_cast<float>(phase + speed);
    while (p >= CIRCLE) p = p - CIRCLE;
    return p;
}

// Wide enough to keep the vector units busy; the last block of a span is cut short.
constexpr int HOURLY_BLOCK = 24;

}  // namespace

SimdPath simdPath() {
    return currentPath().load(std::memory_order_relaxed);
}

SimdPath simdPathForSetting(const char* setting) {
    if (!setting) return bestPath();
    const std::string_view v(setting);
    SimdPath wanted = bestPath();
    if (v == "scalar") wanted = SimdPath::SCALAR;
    if (v == "sse2") wanted = SimdPath::SSE2;
    if (v == "avx2") wanted = SimdPath::AVX2;
    return simdPathSupported(wanted) ? wanted : bestPath();
}

bool simdPathSupported(SimdPath path) {
    switch (path) {
        case SimdPath::SCALAR:
            return true;
        case SimdPath::SSE2:
#if defined(__x86_64__)
            return true;
#else
            return false;
#endif
        case SimdPath::AVX2:
            return cpuHasAvx2();
    }
    return false;
}

const char* simdPathName(SimdPath path) {
    switch (path) {
        case SimdPath::SCALAR:
            return "scalar";
        case SimdPath::SSE2:
            return "sse2";
        case SimdPath::AVX2:
            return "avx2";
    }
    return "?";
}

void setSimdPath(SimdPath path) {
    if (simdPathSupported(path)) currentPath().store(path, std::memory_order_relaxed);
}

void prepareLaneConstituents(const CosineTable& table, const ActiveConstituents& active,
                             LaneConstituents& lanes) {
    lanes.count = active.activeCount;
    lanes.amplitude.fill(0.0f);
    lanes.initialPhase.fill(0.0f);
    for (auto& s : lanes.speed) s.fill(0.0);
    for (int n = 0; n < lanes.count; ++n) {
        lanes.amplitude[n] = active.amplitude[n + 1];
        lanes.initialPhase[n] = active.initialPhase[n + 1];
        lanes.speed[0][n] = active.speedPerHour[n + 1];
        lanes.speed[1][n] = active.speedPerSixMinutes[n + 1];
        lanes.speed[2][n] = active.speedPerMinute[n + 1];
    }
    // A phase is at most a circle, so with a speed below a circle less one unit the sum rounds
    // below two circles less one unit; any one subtraction then brings it below a circle.
    constexpr double LIMIT = PHASE_UNITS_PER_CIRCLE - 1.0;
    for (size_t k = 0; k < lanes.speed.size(); ++k)
        lanes.wrapsOnce[k] =
            std::all_of(lanes.speed[k].begin(), lanes.speed[k].begin() + lanes.count,
                        [](double v) { return v < LIMIT; });
    lanes.signedCosines = signedCosinesOf(table);
}

void evaluateLanesPortable(const CosineTable& table, const LaneConstituents& constituents,
                           const LaneBlock& block, LanePhases& phases, float* heights) {
    const int count = constituents.count;
    const auto& speed = constituents.speed[static_cast<size_t>(block.speed)];
    LanePhases p = phases;
    for (int l = 0; l < block.width; ++l) {
        const bool absolute = l == 0 ? block.first == FirstInstant::ABSOLUTE : block.absoluteAfter;
        for (int n = 0; n < count; ++n) {
            if (l == 0 && block.first == FirstInstant::INITIAL) {
                p[n] = reducedPhase(constituents.initialPhase[n]);
            } else if (absolute) {
                const auto x =
                    static_cast<float>((block.T0 + l) * speed[n] + constituents.initialPhase[n]);
                p[n] = reducedPhase(x);
            } else {
                p[n] = advancedPhase(p[n], speed[n]);
            }
        }
        float h = block.startSum;
        for (int n = 0; n < count; ++n)
            h = static_cast<float>(h + tableCosineTerm(table, p[n], constituents.amplitude[n]));
        if (block.meanLevelLast) h = static_cast<float>(h + block.meanLevel);
        heights[l] = h;
        if (l == block.keep) phases = p;
    }
}

void buildHourlySeriesInLanes(const CosineTable& table, int16_t numberOfDays, EngineState& state) {
    const int N = spanHoursFor(numberOfDays);
    state.spanHours = static_cast<int16_t>(N);
    state.hourlyHeightSeries.fill(0.0f);
    LaneConstituents constituents;
    prepareLaneConstituents(table, state.active, constituents);
    LanePhases phases{};
    LaneBlock block;
    block.speed = LaneSpeed::PER_HOUR;
    block.startSum = 0.0f;  // every slot before its terms
    block.meanLevelLast = true;
    block.meanLevel = state.constants.meanLevel / 1000.0;
    for (int j0 = 0; j0 <= N; j0 += HOURLY_BLOCK) {
        block.first = j0 == 0 ? FirstInstant::INITIAL : FirstInstant::ADVANCE;
        const int hours = std::min(HOURLY_BLOCK, N + 1 - j0);
        // The last block only as wide as its hours need.
        block.width = std::max(MIN_BLOCK, (hours + 3) / 4 * 4);
        block.keep = hours - 1;
        float heights[HOURLY_BLOCK];
        evaluateLanes(table, constituents, block, phases, heights);
        std::copy(heights, heights + hours, state.hourlyHeightSeries.begin() + j0);
    }
    for (int n = 0; n < constituents.count; ++n) state.currentPhase[n + 1] = phases[n];
}

void evaluateLanes(const CosineTable& table, const LaneConstituents& constituents,
                   const LaneBlock& block, LanePhases& phases, float* heights) {
    switch (simdPath()) {
#if defined(__x86_64__)
        case SimdPath::AVX2:
            return evaluateLanesAvx2(constituents, block, phases, heights);
        case SimdPath::SSE2:
            return evaluateLanesSse2(constituents, block, phases, heights);
#endif
        default:
            return evaluateLanesPortable(table, constituents, block, phases, heights);
    }
}

}  // namespace tw
