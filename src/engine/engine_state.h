#pragma once
// The engine's working records, rewritten by every prediction (fixed sizes, created once).
#include <array>
#include <cstdint>

namespace tw {

// Filled in by the engine modules (astronomical arguments, constituent arguments, reference
// constants, active constituents, hourly series, search state).
struct EngineState {
    std::array<float, 817> hourlyHeightSeries{};
};

}  // namespace tw
