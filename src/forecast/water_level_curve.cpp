/*
 * Gives a station's level at an instant, either from the timeline's harmonic sum or from a curve
 * through the two joined events around that instant. The timeline is held by reference and must
 * outlive the curve; the harmonic source needs one built with keepStates.
 */
#include "forecast/water_level_curve.h"

#include <algorithm>

#include "forecast/half_cosine.h"

namespace tw {

const char* levelSourceName(LevelSource source) {
    return source == LevelSource::HARMONIC_SUM ? "harmonic_sum" : "high_low_curve";
}

const char* levelSourceDescription(LevelSource source) {
    return source == LevelSource::HARMONIC_SUM
               ? "the harmonic sum of the station at each instant"
               : "half-cosine curve between the corrected highs and lows (a subordinate "
                 "station's file holds no harmonic constants of its own)";
}

WaterLevelCurve::WaterLevelCurve(TideTimeline& timeline, LevelSource source)
    : timeline_(timeline), source_(source) {}

std::optional<double> WaterLevelCurve::feetAt(Instant t) {
    if (t < timeline_.from() || t >= timeline_.to()) return std::nullopt;
    if (source_ == LevelSource::HARMONIC_SUM) return timeline_.harmonicFeetAt(t);
    const std::vector<PredictionEvent>& events = timeline_.events();
    // The first event strictly after t, so an instant equal to an event's opens the pair: with
    // events at 10:00 and 16:00, t = 10:00 gives e1 = 10:00.
    const auto after =
        std::upper_bound(events.begin(), events.end(), t,
                         [](Instant value, const PredictionEvent& e) { return value < e.instant; });
    if (after == events.begin() || after == events.end()) return std::nullopt;
    const PredictionEvent& e1 = *(after - 1);
    const PredictionEvent& e2 = *after;
    if (!e1.timeKnown || !e2.timeKnown || !e1.feet || !e2.feet) return std::nullopt;
    return halfCosineAt(t, e1.instant, *e1.feet, e2.instant, *e2.feet);
}

}  // namespace tw
