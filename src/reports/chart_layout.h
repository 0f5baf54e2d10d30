#pragma once
// Where a chart puts things: its size, the plot inside it, and the scales from times and
// heights to places on the page.
#include <cstdint>

#include "forecast/station_clock.h"
#include "reports/label_room.h"

namespace tw {

struct ChartSize {
    int width = 1200;
    int height = 500;
};

inline constexpr ChartSize DEFAULT_CHART_SIZE{1200, 500};
inline constexpr ChartSize SMALLEST_CHART{600, 300};
inline constexpr ChartSize LARGEST_CHART{4000, 2000};

// How much larger than the default the chart's words and margins are: they grow with a larger
// chart, and shrink only a little with a smaller one.
double chartScale(ChartSize size);

struct PlotArea {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    Box box() const { return {left, top, width(), height()}; }
};

// The plot's frame on the page, in whole units.
PlotArea chartPlotArea(ChartSize size);
// The strip along the plot's top where the moon's phases, the present moment and the clock's
// changes are marked; the tides' labels stay below it.
double skyStripHeight(ChartSize size);

// Times across the plot, heights up it: the period from its left edge to its right, and the
// heights with room above the highest and below the lowest for their labels.
class ChartScale {
  public:
    ChartScale(const PlotArea& plot, Instant from, Instant to, double lowest, double highest,
               double roomAbove, double roomBelow);
    double x(Instant t) const;
    double y(double height) const;
    // The heights at the plot's bottom and top edges.
    double bottomHeight() const { return bottomHeight_; }
    double topHeight() const { return topHeight_; }
    double unitsPerHour() const;

  private:
    PlotArea plot_;
    Instant from_;
    Instant to_;
    double bottomHeight_;
    double topHeight_;
};

// Round heights to mark on the height axis: the first at or above the bottom, every step.
struct HeightTicks {
    double first = 0.0;
    double step = 1.0;
    int count = 0;
    int decimals = 0;  // as the labels give them
};
// Steps of 1, 2 or 5 times a power of ten, at least spacing apart over the plot's height.
HeightTicks heightTicks(double bottom, double top, double plotHeight, double spacing);

}  // namespace tw
