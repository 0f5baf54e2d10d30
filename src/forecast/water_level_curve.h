#pragma once
// The water level of a station between its high and low waters. At a reference station it is
// the engine's harmonic sum at the instant; a subordinate station's file holds only
// corrections of the highs and lows, so there it is the curve the graph draws: half a cosine
// from each corrected high or low to the next.
#include <cstdint>
#include <optional>

#include "forecast/tide_timeline.h"

namespace tw {

enum class LevelSource : uint8_t { HARMONIC_SUM, HIGH_LOW_CURVE };

const char* levelSourceName(LevelSource source);         // "harmonic_sum", "high_low_curve"
const char* levelSourceDescription(LevelSource source);  // a phrase for text output

class WaterLevelCurve {
  public:
    WaterLevelCurve(TideTimeline& timeline, LevelSource source);

    LevelSource source() const { return source_; }
    // Feet above the station's datum; empty where the curve is not known (before the first or
    // after the last known high or low, outside the timeline).
    std::optional<double> feetAt(Instant t);

  private:
    TideTimeline& timeline_;
    LevelSource source_;
};

}  // namespace tw
