#pragma once
// Every kind of event the program lists: the tide's highs, lows and levels, the sun, moon and
// mark events the almanac finds (equal instants keep this order there), and the current's
// slacks, maxima, minima and speeds.
#include <cstdint>

namespace tw {

enum class EventType : uint8_t {
    LOW,
    HIGH,
    LEVEL,
    SUNRISE,
    SUNSET,
    MOONRISE,
    MOONSET,
    NEW_MOON,
    FIRST_QUARTER,
    FULL_MOON,
    LAST_QUARTER,
    MARK_RISING,
    MARK_FALLING,
    SLACK_BEFORE_FLOOD,
    MAX_FLOOD,
    MIN_FLOOD,
    SLACK_BEFORE_EBB,
    MAX_EBB,
    MIN_EBB,
    SPEED,
};

}  // namespace tw
