#include "forecast/water_level_curve.h"

#include <algorithm>
#include <cmath>

#include "common/math_constants.h"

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
    const auto after =
        std::upper_bound(events.begin(), events.end(), t,
                         [](Instant value, const PredictionEvent& e) { return value < e.instant; });
    if (after == events.begin() || after == events.end()) return std::nullopt;
    const PredictionEvent& e1 = *(after - 1);
    const PredictionEvent& e2 = *after;
    if (!e1.timeKnown || !e2.timeKnown || !e1.feet || !e2.feet) return std::nullopt;
    const double f = static_cast<double>((t - e1.instant).count()) /
                     static_cast<double>((e2.instant - e1.instant).count());
    return (*e1.feet - *e2.feet) * std::cos(PI * f) / 2 + (*e1.feet + *e2.feet) / 2;
}

}  // namespace tw
