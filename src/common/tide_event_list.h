#pragma once
// The engine's result: every high and low water of the span, in time order.
#include <array>
#include <cstdint>

namespace tw {

constexpr int MAX_EVENTS = 300;
constexpr int16_t MISSING_TIME_MINUTE = 77;
constexpr float MISSING_HEIGHT = 1111.0f;

enum class ExtremumKind : uint8_t { LOW, HIGH };

struct TideEvent {
    int16_t hour = 0;
    int16_t minute = 0;
    float height = 0.0f;
};

struct TideEventList {
    int16_t eventCount = 0;
    // Slot 0 is not used.
    std::array<float, MAX_EVENTS + 1> eventMinute{};
    std::array<float, MAX_EVENTS + 1> eventHeight{};
    std::array<bool, MAX_EVENTS + 1> timeUnknown{};
    std::array<ExtremumKind, MAX_EVENTS + 1> kind{};
    std::array<TideEvent, MAX_EVENTS + 1> events{};
};

}  // namespace tw
