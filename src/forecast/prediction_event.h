#pragma once
// What a prediction gives at one station: events in time order. High and low waters, water
// levels, sun and moon times and the water's crossings of a mark; the writers handle any type
// through its row of the type table.
#include <optional>

#include "common/event_type.h"
#include "forecast/station_clock.h"

namespace tw {

struct EventTypeInfo {
    EventType type;
    const char* name;   // csv, json and text: "high"
    const char* title;  // calendars: "High water"
    bool tide;          // a high or low water of the engine
    bool hasHeight;     // false for times alone (a sunrise, say): no height is missing then
};

const EventTypeInfo& eventTypeInfo(EventType type);

struct PredictionEvent {
    EventType type = EventType::LOW;
    // For an event whose time is unknown, the reference station's time: it keeps the event's
    // place in the list and its day.
    Instant instant;
    bool timeKnown = true;
    // Feet above the station's datum, before any rounding; empty when unknown or without one.
    std::optional<double> feet;
    // The engine's height in the chosen unit, rounded to tenths as the tables print it (high
    // and low waters only).
    std::optional<float> tenths;
};

}  // namespace tw
