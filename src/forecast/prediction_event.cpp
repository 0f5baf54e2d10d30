#include "forecast/prediction_event.h"

#include <array>

namespace tw {

namespace {

constexpr std::array<EventTypeInfo, 13> EVENT_TYPES = {{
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
}};

}  // namespace

const EventTypeInfo& eventTypeInfo(EventType type) {
    for (const EventTypeInfo& info : EVENT_TYPES)
        if (info.type == type) return info;
    return EVENT_TYPES.front();
}

}  // namespace tw
