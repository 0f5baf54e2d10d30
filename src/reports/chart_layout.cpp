/*
 * Turns a chart's size into its plot frame, then maps times and heights onto that frame. One
 * factor, chartScale, sizes both the margins and the sky strip, so they grow together. ChartScale
 * widens the height range once, in its constructor, and x() and y() are then plain linear maps
 * over it. heightTicks is independent of ChartScale and needs only the range's two ends.
 */
#include "reports/chart_layout.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

// The default chart's margins around its plot, and its sky strip.
constexpr double LEFT_MARGIN = 64.0;
constexpr double RIGHT_MARGIN = 24.0;
constexpr double TOP_MARGIN = 78.0;
constexpr double BOTTOM_MARGIN = 94.0;
constexpr double SKY_STRIP = 20.0;

}  // namespace

double chartScale(ChartSize size) {
    const double scale = std::min(size.width / double(DEFAULT_CHART_SIZE.width),
                                  size.height / double(DEFAULT_CHART_SIZE.height));
    // The tighter side decides, within limits: 600 by 300 gives 0.5, raised to 0.8, and 4000 by
    // 2000 gives 3.33, cut to 3.0.
    return std::clamp(scale, 0.8, 3.0);
}

PlotArea chartPlotArea(ChartSize size) {
    const double s = chartScale(size);
    return PlotArea{std::round(LEFT_MARGIN * s), std::round(TOP_MARGIN * s),
                    std::round(size.width - RIGHT_MARGIN * s),
                    std::round(size.height - BOTTOM_MARGIN * s)};
}

double skyStripHeight(ChartSize size) {
    return std::round(SKY_STRIP * chartScale(size));
}

ChartScale::ChartScale(const PlotArea& plot, Instant from, Instant to, double lowest,
                       double highest, double roomAbove, double roomBelow)
    : plot_(plot), from_(from), to_(to) {
    // A flat curve would leave y() a zero range to divide by, so a level of 0.5 becomes -0.5 to
    // 1.5.
    if (!(highest > lowest)) {
        lowest -= 1.0;
        highest += 1.0;
    }
    // Heights per unit of the page where the curve goes, between the rooms for the labels.
    const double inner = std::max(plot.height() - roomAbove - roomBelow, plot.height() / 4);
    // With a plot 328 high, rooms of 40 and 30 and heights 0 to 2.58, inner is 258 and perUnit
    // 0.01, so the edges stand at -0.3 and 2.98.
    const double perUnit = (highest - lowest) / inner;
    bottomHeight_ = lowest - roomBelow * perUnit;
    topHeight_ = highest + roomAbove * perUnit;
}

double ChartScale::x(Instant t) const {
    // The divisor is at least one minute, so an empty period does not divide by zero. Times
    // outside the period land outside the plot.
    const double f = static_cast<double>((t - from_).count()) /
                     static_cast<double>(std::max<long>((to_ - from_).count(), 1));
    return plot_.left + f * plot_.width();
}

double ChartScale::y(double height) const {
    const double f = (height - bottomHeight_) / (topHeight_ - bottomHeight_);
    // Page places grow downwards, so greater heights are subtracted from the bottom edge.
    return plot_.bottom - f * plot_.height();
}

double ChartScale::unitsPerHour() const {
    return plot_.width() * 60.0 / static_cast<double>(std::max<long>((to_ - from_).count(), 1));
}

HeightTicks heightTicks(double bottom, double top, double plotHeight, double spacing) {
    HeightTicks ticks;
    const double range = top - bottom;
    const double most = std::max(1.0, std::floor(plotHeight / spacing));
    // The range must be positive, as its logarithm is taken next. From -0.3 to 2.98 over 328 units
    // at spacing 40, most is 8, rough 0.41 and the step 0.5, with ticks from 0 to 2.5.
    const double rough = range / most;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (;;) {
        bool found = false;
        for (double m : {1.0, 2.0, 5.0}) {
            if (m * power >= rough) {
                ticks.step = m * power;
                found = true;
                break;
            }
        }
        if (found) break;
        // A rough step of 0.7 passes 0.1, 0.2 and 0.5, so the next power gives 1.
        power *= 10.0;
    }
    // The small terms here and below absorb rounding in the division and logarithm, which could
    // otherwise add a decimal or drop a tick lying on an edge.
    ticks.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(ticks.step) + 1e-9)));
    ticks.first = std::ceil(bottom / ticks.step - 1e-9) * ticks.step;
    ticks.count = static_cast<int>(std::floor((top - ticks.first) / ticks.step + 1e-9)) + 1;
    return ticks;
}

}  // namespace tw
