#include "engine/harmonic_sum.h"

#include <algorithm>
#include <cmath>

#include "common/prediction_request.h"
#include "common/program_tables.h"

namespace tw {

namespace {

constexpr float CIRCLE = static_cast<float>(PHASE_UNITS_PER_CIRCLE);

float reducedPhase(float x) {
    return x - std::floor(x / CIRCLE) * CIRCLE;
}

float advancedPhase(float phase, double speed) {
    auto p = static_cast<float>(phase + speed);
    while (p >= CIRCLE) p = p - CIRCLE;
    return p;
}

// Mean level first, then the terms in slot order, each partial sum held in single precision.
float pointHeight(const CosineTable& table, EngineState& state, int32_t T, EvaluationMode mode,
                  const std::array<double, ACTIVE_SLOTS>& speed) {
    const ActiveConstituents& active = state.active;
    const int count = active.activeCount;
    if (mode == EvaluationMode::ABSOLUTE) {
        for (int n = 1; n <= count; ++n) {
            const auto x = static_cast<float>(T * speed[n] + active.initialPhase[n]);
            state.currentPhase[n] = reducedPhase(x);
        }
    } else {
        for (int n = 1; n <= count; ++n)
            state.currentPhase[n] = advancedPhase(state.currentPhase[n], speed[n]);
    }
    float h = static_cast<float>(state.constants.meanLevel) / 1000.0f;
    for (int n = 1; n <= count; ++n)
        h = static_cast<float>(h +
                               tableCosineTerm(table, state.currentPhase[n], active.amplitude[n]));
    return h;
}

}  // namespace

double tableCosineTerm(const CosineTable& table, float phase, float amplitude) {
    float x;
    double sign;
    if (!(phase - 2048.0f > 0.0f)) {
        x = phase + 1.5f;
        sign = 1.0;
    } else if (!(phase - 4096.0f > 0.0f)) {
        x = 4096.0f - phase + 1.5f;
        sign = -1.0;
    } else if (!(phase - 6144.0f > 0.0f)) {
        x = phase - 4094.5f;
        sign = -1.0;
    } else {
        x = 8192.0f - phase + 1.5f;
        sign = 1.0;
    }
    const auto i = static_cast<size_t>(std::nearbyint(x));
    return sign * amplitude * table[i];
}

int16_t spanHoursFor(int16_t numberOfDays) {
    const int days = std::clamp<int>(numberOfDays, 0, MAX_PERIOD_DAYS);
    return static_cast<int16_t>(days * 24 + SPAN_EXTRA_HOURS);
}

void buildHourlySeries(const CosineTable& table, int16_t numberOfDays, EngineState& state) {
    const int N = spanHoursFor(numberOfDays);
    state.spanHours = static_cast<int16_t>(N);
    state.hourlyHeightSeries.fill(0.0f);
    const ActiveConstituents& active = state.active;
    const int count = active.activeCount;
    const float meanLevel = static_cast<float>(state.constants.meanLevel) / 1000.0f;
    for (int j = 0; j <= N; ++j) {
        if (j == 0) {
            for (int n = 1; n <= count; ++n)
                state.currentPhase[n] = reducedPhase(active.initialPhase[n]);
        } else {
            for (int n = 1; n <= count; ++n)
                state.currentPhase[n] =
                    advancedPhase(state.currentPhase[n], active.speedPerHour[n]);
        }
        float sum = state.hourlyHeightSeries[j];
        for (int n = 1; n <= count; ++n)
            sum = static_cast<float>(
                sum + tableCosineTerm(table, state.currentPhase[n], active.amplitude[n]));
        state.hourlyHeightSeries[j] = sum + meanLevel;
    }
}

float heightAtStep(const CosineTable& table, EngineState& state, int32_t T, EvaluationMode mode) {
    return pointHeight(table, state, T, mode, state.active.speedPerSixMinutes);
}

float heightAtMinute(const CosineTable& table, EngineState& state, int32_t T, EvaluationMode mode) {
    return pointHeight(table, state, T, mode, state.active.speedPerMinute);
}

}  // namespace tw
