/*
 * Gives the speed at an instant in one of two ways, fixed by the constructor used: the timeline's
 * harmonic sum, or a half cosine between the two events around the instant. The curve owns neither
 * timeline nor events, so both must outlive it.
 */
#include "forecast/current_speed_curve.h"

#include <algorithm>

#include "forecast/half_cosine.h"

namespace tw {

const char* speedSourceName(SpeedSource source) {
    return source == SpeedSource::HARMONIC_SUM ? "harmonic_sum" : "event_curve";
}

const char* speedSourceDescription(SpeedSource source) {
    return source == SpeedSource::HARMONIC_SUM
               ? "the harmonic sum of the station at each instant"
               : "half-cosine curve between the station's slacks, maxima and minima (a "
                 "subordinate station has only differences from its reference station)";
}

CurrentSpeedCurve::CurrentSpeedCurve(CurrentTimeline& timeline)
    : timeline_(timeline), source_(SpeedSource::HARMONIC_SUM) {}

CurrentSpeedCurve::CurrentSpeedCurve(CurrentTimeline& timeline,
                                     const std::vector<CurrentEvent>& events)
    : timeline_(timeline), events_(&events), source_(SpeedSource::EVENT_CURVE) {}

std::optional<double> CurrentSpeedCurve::knotsAt(Instant t) {
    if (t < timeline_.from() || t >= timeline_.to()) return std::nullopt;
    if (!events_) return timeline_.knotsAt(t);
    const std::vector<CurrentEvent>& events = *events_;
    // Finds the first event strictly after t, so an instant on an event starts the piece that
    // follows it. At the last event itself nothing follows, and the speed is empty.
    const auto after =
        std::upper_bound(events.begin(), events.end(), t,
                         [](Instant value, const CurrentEvent& e) { return value < e.instant; });
    if (after == events.begin() || after == events.end()) return std::nullopt;
    const CurrentEvent& e1 = *(after - 1);
    const CurrentEvent& e2 = *after;
    if (!e1.knots || !e2.knots) return std::nullopt;
    // From slack at 06:00 to a maximum of 2 knots at 09:00, 07:30 gives 1 knot.
    return halfCosineAt(t, e1.instant, *e1.knots, e2.instant, *e2.knots);
}

}  // namespace tw
