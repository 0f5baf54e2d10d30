/*
 * Holds the fixed facts about each event type in one table and finds them by type.
 */
#include "forecast/prediction_event.h"

#include <array>

namespace tw {

namespace {

// Rows are found by their type, so their order is free except for the first, which is the fallback
// below. The size is written out: a new type needs a row and a larger count, since too many rows
// do not compile and too few leave blank ones at the end. The first flag is set for high and low
// water alone, the second also for the level and the two mark crossings.
constexpr std::array<EventTypeInfo, 20> EVENT_TYPES = {{
    {EventType::LOW, "low", "Low water", true, true},
    {EventType::HIGH, "high", "High water", true, true},
    {EventType::LEVEL, "level", "Water level", false, true},
    {EventType::SUNRISE, "sunrise", "Sunrise", false, false},
    {EventType::SUNSET, "sunset", "Sunset", false, false},
    {EventType::MOONRISE, "moonrise", "Moonrise", false, false},
    {EventType::MOONSET, "moonset", "Moonset", false, false},
    {EventType::NEW_MOON, "new_moon", "New moon", false, false},
    {EventType::FIRST_QUARTER, "first_quarter", "First quarter", false, false},
    {EventType::FULL_MOON, "full_moon", "Full moon", false, false},
    {EventType::LAST_QUARTER, "last_quarter", "Last quarter", false, false},
    {EventType::MARK_RISING, "mark_rising", "Water rising through the mark", false, true},
    {EventType::MARK_FALLING, "mark_falling", "Water falling through the mark", false, true},
    {EventType::SLACK_BEFORE_FLOOD, "slack_before_flood", "Slack before flood", false, false},
    {EventType::MAX_FLOOD, "max_flood", "Maximum flood", false, false},
    {EventType::MIN_FLOOD, "min_flood", "Minimum flood", false, false},
    {EventType::SLACK_BEFORE_EBB, "slack_before_ebb", "Slack before ebb", false, false},
    {EventType::MAX_EBB, "max_ebb", "Maximum ebb", false, false},
    {EventType::MIN_EBB, "min_ebb", "Minimum ebb", false, false},
    {EventType::SPEED, "speed", "Current speed", false, false},
}};

}  // namespace

// The reference is to static data and stays valid for the whole program.
const EventTypeInfo& eventTypeInfo(EventType type) {
    for (const EventTypeInfo& info : EVENT_TYPES)
        if (info.type == type) return info;
    // A type without a row gets the low water entry rather than an error.
    return EVENT_TYPES.front();
}

}  // namespace tw
