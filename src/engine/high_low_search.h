#pragma once
// Every high and low water of the span: an hourly screen, 6-minute walks and 7-minute scans.
#include <cstdint>

#include "common/tide_event_list.h"
#include "engine/engine_state.h"
#include "engine/harmonic_sum.h"

namespace tw {

struct Extremum {
    int32_t minute = 0;
    float height = 0.0f;
};

// The lowest (highest) of the 7 minutes from start; ties keep the earliest minute.
Extremum refineExtremum(const CosineTable& table, EngineState& state, int32_t start,
                        ExtremumKind kind);

// Fills events slots 1.. with corrected events (state.differences applied) and returns how
// many were accepted. Needs the hourly series of the same run.
int findHighsAndLows(const CosineTable& table, EngineState& state, TideEventList& events);

}  // namespace tw
