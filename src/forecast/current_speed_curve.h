#pragma once
// The speed of a current station between its events. At a reference station it is the
// engine's harmonic sum at the instant; a subordinate station has only differences from its
// reference's slacks and maxima, so there it is half a cosine from each of its own events to
// the next (slack 0, a maximum or minimum its speed), as the tide's levels are between a
// subordinate's highs and lows.
#include <cstdint>
#include <optional>
#include <vector>

#include "forecast/current_timeline.h"

namespace tw {

enum class SpeedSource : uint8_t { HARMONIC_SUM, EVENT_CURVE };

const char* speedSourceName(SpeedSource source);         // "harmonic_sum", "event_curve"
const char* speedSourceDescription(SpeedSource source);  // a phrase for text output

class CurrentSpeedCurve {
  public:
    // A reference station's curve.
    explicit CurrentSpeedCurve(CurrentTimeline& timeline);
    // A subordinate station's, between its events (in time order) within the timeline's span.
    CurrentSpeedCurve(CurrentTimeline& timeline, const std::vector<CurrentEvent>& events);

    SpeedSource source() const { return source_; }
    // Knots, flood positive; empty where the curve is not known (before the first or after the
    // last event, next to an event whose speed is unknown, outside the timeline).
    std::optional<double> knotsAt(Instant t);

  private:
    CurrentTimeline& timeline_;
    const std::vector<CurrentEvent>* events_ = nullptr;
    SpeedSource source_;
};

}  // namespace tw
