#include "forecast/current_event.h"

namespace tw {

const char* speedUnitName(SpeedUnit unit) {
    switch (unit) {
        case SpeedUnit::CENTIMETRES_PER_SECOND:
            return "cm/s";
        case SpeedUnit::METRES_PER_SECOND:
            return "m/s";
        case SpeedUnit::KNOTS:
            break;
    }
    return "kn";
}

double speedInUnit(double knots, SpeedUnit unit) {
    switch (unit) {
        case SpeedUnit::CENTIMETRES_PER_SECOND:
            return knots * METRES_PER_SECOND_PER_KNOT * 100.0;
        case SpeedUnit::METRES_PER_SECOND:
            return knots * METRES_PER_SECOND_PER_KNOT;
        case SpeedUnit::KNOTS:
            break;
    }
    return knots;
}

int dataSpeedDecimals(SpeedUnit unit) {
    return unit == SpeedUnit::CENTIMETRES_PER_SECOND ? 0 : 2;
}

int shownSpeedDecimals(SpeedUnit unit) {
    return unit == SpeedUnit::CENTIMETRES_PER_SECOND ? 0 : 1;
}

bool isFloodType(EventType type) {
    return type == EventType::MAX_FLOOD || type == EventType::MIN_FLOOD;
}

bool isEbbType(EventType type) {
    return type == EventType::MAX_EBB || type == EventType::MIN_EBB;
}

bool isSlackType(EventType type) {
    return type == EventType::SLACK_BEFORE_FLOOD || type == EventType::SLACK_BEFORE_EBB;
}

bool isCurrentType(EventType type) {
    return isFloodType(type) || isEbbType(type) || isSlackType(type) || type == EventType::SPEED;
}

std::optional<double> flowDirection(const CurrentStation& station, const CurrentEvent& event) {
    bool flood = isFloodType(event.type);
    bool ebb = isEbbType(event.type);
    if (event.type == EventType::SPEED && event.knots) {
        flood = *event.knots > 0.0;
        ebb = *event.knots < 0.0;
    }
    if (flood) return station.floodDirection;
    if (ebb) return station.ebbDirection;
    return std::nullopt;
}

}  // namespace tw
