#pragma once
// What a current prediction gives at one station: slacks, maxima and minima of flood and ebb,
// or the speed every step, and the sun and moon events, in time order. Speeds are signed along
// the flood axis: flood positive, ebb negative.
#include <optional>
#include <string>

#include "common/event_type.h"
#include "forecast/station_clock.h"
#include "stations/current_index.h"

namespace tw {

enum class SpeedUnit : uint8_t { KNOTS, CENTIMETRES_PER_SECOND, METRES_PER_SECOND };

inline constexpr double METRES_PER_SECOND_PER_KNOT = 1852.0 / 3600.0;

const char* speedUnitName(SpeedUnit unit);  // "kn", "cm/s", "m/s"
double speedInUnit(double knots, SpeedUnit unit);
// The decimals of data output (csv, json): hundredths of kn and m/s, whole cm/s; text and
// calendars show one fewer for kn and m/s, as printed current tables do.
int dataSpeedDecimals(SpeedUnit unit);
int shownSpeedDecimals(SpeedUnit unit);

struct CurrentEvent {
    EventType type = EventType::SLACK_BEFORE_FLOOD;
    Instant instant;
    // Knots; empty when unknown (a speed ratio of 0) or for an event without one (sun, moon).
    std::optional<double> knots;
};

// A current type of the event table: slacks, maxima, minima and speeds.
bool isCurrentType(EventType type);
bool isFloodType(EventType type);  // max_flood, min_flood
bool isEbbType(EventType type);    // max_ebb, min_ebb
bool isSlackType(EventType type);

// The direction of the flow at the event, degrees true: the flood's or the ebb's of the station
// by the event's type, or by the sign of a speed; empty at slack, for the sun and moon, and
// where the station does not give it.
std::optional<double> flowDirection(const CurrentStation& station, const CurrentEvent& event);

}  // namespace tw
