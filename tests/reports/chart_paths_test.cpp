// A chart's lines where they belong, read from its SVG: the hour ticks on whole hours of the
// time scale, and the curve on the water levels that --levels gives, within a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "reports/chart_layout.h"
#include "support/chart_runs.h"
#include "support/command_runs.h"
#include "support/file_text.h"
#include "support/svg_paths.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

// Draws SVG charts with predict and measures their lines against the minute-by-minute water levels
// that the same run prints as csv. drawn runs the command and gathers paths, levels and plot area
// in a DrawnChart, whose methods turn places across the plot into minutes by the number of level
// rows, so each row has to stand for one minute. The tests know a line by its geometry alone:
// tickPlaces goes by the shape of the strokes and curveOf by the number of points. One test then
// compares the ticks with the clock times of the rows, and the other fits a height scale to the
// curve and looks for points off it.
struct DrawnChart {
    std::vector<SvgPath> paths;
    std::vector<LevelRow> levels;  // every minute of the period
    PlotArea plot;

    // Minutes from the period's start at a place across the plot.
    double minutesAt(double x) const {
        // The last row stands one minute before the plot's right edge. With 2880 rows the left
        // edge is minute 0, the middle is 1440 and the right edge is 2880, one past the last
        // index.
        const double span = static_cast<double>(levels.size());
        return (x - plot.left) / plot.width() * span;
    }
    double pixelsPerMinute() const { return plot.width() / static_cast<double>(levels.size()); }
};

// Takes the options by value, since it adds its own to them. The levels and the chart come from
// one command, so they cover the same period even where a clock change makes a day shorter or
// longer.
DrawnChart drawn(std::vector<std::string> options, ChartSize size = DEFAULT_CHART_SIZE) {
    TempDir tmp;
    const std::string svg = (tmp.path() / "chart.svg").string();
    options.insert(options.end(), {"--levels", "1m", "--format", "csv", "--chart", svg});
    // The size is passed only when it differs from the default, so the other charts also show that
    // the command's own default agrees with DEFAULT_CHART_SIZE.
    if (size.width != DEFAULT_CHART_SIZE.width || size.height != DEFAULT_CHART_SIZE.height)
        options.insert(options.end(), {"--chart-size", std::to_string(size.width) + "x" +
                                                           std::to_string(size.height)});
    const ChildResult r = predict(options);
    // An ASSERT cannot be used in a function that returns a value, so a failed run still returns a
    // chart; the tests check that it has levels before they use it.
    EXPECT_EQ(r.status, 0) << r.err;
    // The SVG is read here, while the temporary directory still exists.
    return DrawnChart{svgPaths(readFile(svg)), levelRows(r.out), chartPlotArea(size)};
}

// The hour ticks: short strokes down from the plot's bottom edge.
std::vector<double> tickPlaces(const DrawnChart& chart) {
    std::vector<double> places;
    for (const SvgPath& path : chart.paths) {
        // A path without subpaths has to be skipped first, because all_of is true for an empty
        // range and would take it for ticks.
        if (!path.stroked() || path.subpaths.empty()) continue;
        const bool ticks = std::all_of(path.subpaths.begin(), path.subpaths.end(),
                                       [&](const std::vector<SvgPoint>& s) {
                                           // A tick has two points at exactly the same x, starts
                                           // on the plot's bottom edge and goes down by at most 10
                                           // pixels. One subpath of another shape rules out the
                                           // whole path.
                                           return s.size() == 2 && s[0].x == s[1].x &&
                                                  std::fabs(s[0].y - chart.plot.bottom) < 0.01 &&
                                                  s[1].y > s[0].y && s[1].y - s[0].y <= 10;
                                       });
        if (!ticks) continue;
        for (const auto& s : path.subpaths) places.push_back(s[0].x);
    }
    return places;
}

// Checks both directions: each tick inside the period stands on a due hour, and the number of
// ticks equals the number of due hours. The cases take in clock changes and a half-hour zone,
// where whole hours of the scale are not whole hours from the start or of UTC.
TEST(ChartPaths, HourTicksFallOnWholeHoursOfTheTimeScale) {
    const struct {
        const char* what;
        std::vector<std::string> options;
    } cases[] = {
        {"local time over the spring change",
         {"--subregion", "44", "--station", "1", "--start", "2027-03-13", "--days", "2"}},
        {"local time over the autumn change, when an hour comes twice",
         {"--subregion", "44", "--station", "1", "--start", "2027-11-07", "--days", "1"}},
        {"a zone half an hour off UTC",
         {"--subregion", "44", "--station", "4", "--start", "2027-07-15T04:10", "--hours", "20"}},
        {"UTC at a station far from it",
         {"--subregion", "44", "--station", "5", "--start", "2027-07-15", "--days", "3", "--time",
          "utc"}},
        {"the station's standard time, a week",
         {"--subregion", "44", "--station", "6", "--start", "2027-07-15", "--days", "7", "--time",
          "standard"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawnChart chart = drawn(c.options);
        ASSERT_FALSE(chart.levels.empty());
        const std::vector<double> ticks = tickPlaces(chart);
        ASSERT_GE(ticks.size(), 4u);
        std::vector<double> sorted = ticks;
        std::sort(sorted.begin(), sorted.end());
        // The shortest gap is taken because a clock change can stretch one. With ticks every two
        // hours, 02:00 does not exist on the spring night, and 00:00 to 04:00 is then a single gap
        // of three hours.
        const double shortest = [&] {
            double d = sorted.back() - sorted.front();
            for (size_t i = 1; i < sorted.size(); ++i) d = std::min(d, sorted[i] - sorted[i - 1]);
            return d;
        }();
        // A gap of 60 pixels at 0.5 pixels a minute is 120 minutes, so a tick every 2 hours.
        // Rounding takes up the small errors of the drawn places.
        const int every = static_cast<int>(std::lround(shortest / chart.pixelsPerMinute() / 60));
        // Goes by the clock time in the row and not by the minutes since the start. With a tick
        // every 3 hours 06:00 is marked, and 07:00 and 06:30 are not.
        const auto marked = [every](const std::string& clock) {
            return clock.ends_with(":00") && std::stoi(clock.substr(0, 2)) % every == 0;
        };
        // Each tick within a pixel of such an hour.
        const double pixel = 1.0 / chart.pixelsPerMinute();
        size_t inside = 0;
        for (double x : ticks) {
            const double minute = chart.minutesAt(x);
            // A tick on the right edge belongs to the instant after the last row, so there is no
            // clock time to compare it with and it is left out of the count.
            if (minute > static_cast<double>(chart.levels.size()) - pixel) continue;  // the end
            ++inside;
            bool onHour = false;
            // Tries the whole minutes within a pixel of the tick. With 2 minutes to a pixel, a
            // tick at minute 179.4 is tried from 177 to 182, and the distance test leaves 178 to
            // 181. In a period from midnight, minute 180 is 03:00 and fits.
            for (long m = std::lround(std::floor(minute - pixel));
                 m <= std::lround(std::ceil(minute + pixel)); ++m)
                if (m >= 0 && m < static_cast<long>(chart.levels.size()) &&
                    std::fabs(static_cast<double>(m) - minute) <= pixel &&
                    marked(chart.levels[static_cast<size_t>(m)].clock))
                    onHour = true;
            EXPECT_TRUE(onHour) << "a tick at "
                                << chart.levels[static_cast<size_t>(std::lround(minute))].clock;
        }
        // Not one of those hours without its tick.
        size_t hours = 0;
        // Adding the bool counts the marked rows. An hour that comes twice in autumn has two rows
        // and needs two ticks.
        for (const LevelRow& row : chart.levels) hours += marked(row.clock);
        EXPECT_EQ(inside, hours) << "ticks every " << every << " h";
    }
}

// The stroked path with the most points is the curve.
const SvgPath& curveOf(const DrawnChart& chart) {
    // Filled paths count as having no points, so a shaded area with a detailed outline cannot be
    // taken for the curve.
    const auto most = std::max_element(
        chart.paths.begin(), chart.paths.end(), [](const SvgPath& a, const SvgPath& b) {
            return (a.stroked() ? a.points() : 0) < (b.stroked() ? b.points() : 0);
        });
    // The reference points into the chart's own paths, so the chart has to outlive it, and it must
    // have at least one path.
    return *most;
}

// The height at a fractional minute, between the levels of the minutes either side.
double levelAt(const std::vector<LevelRow>& levels, double minute) {
    // A negative minute is raised to 0 before the conversion, since a negative value does not fit
    // size_t. There must be at least one level, or size() - 1 would wrap round.
    const size_t below =
        std::min(static_cast<size_t>(std::floor(std::max(minute, 0.0))), levels.size() - 1);
    const size_t above = std::min(below + 1, levels.size() - 1);
    // Minute 90.25 takes three quarters of row 90 and a quarter of row 91. At the plot's right
    // edge both indexes are the last row, so the fraction no longer matters and the last height is
    // returned.
    const double f = std::clamp(minute - static_cast<double>(below), 0.0, 1.0);
    return levels[below].height + (levels[above].height - levels[below].height) * f;
}

TEST(ChartPaths, TheCurveLiesOnTheWaterLevelsWithinAPixel) {
    const struct {
        const char* what;
        std::vector<std::string> options;
        ChartSize size;
    } cases[] = {
        {"the harmonic sum at a reference station",
         {"--subregion", "44", "--station", "1", "--start", "2027-07-15", "--days", "2"},
         DEFAULT_CHART_SIZE},
        {"the curve between the highs and lows at a subordinate one",
         {"--subregion", "44", "--station", "2", "--start", "2027-07-15", "--days", "3"},
         DEFAULT_CHART_SIZE},
        {"a larger chart over eleven days in the southern hemisphere",
         {"--subregion", "44", "--station", "5", "--start", "2027-07-10", "--days", "11"},
         ChartSize{2000, 800}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawnChart chart = drawn(c.options, c.size);
        ASSERT_FALSE(chart.levels.empty());
        const SvgPath& curve = curveOf(chart);
        // The curve is drawn finely, so a low count would mean that some other line has been
        // picked.
        ASSERT_GT(curve.points(), 500u);
        std::vector<std::pair<double, double>> heightAndY;
        for (const auto& s : curve.subpaths)
            for (const SvgPoint& p : s)
                heightAndY.emplace_back(levelAt(chart.levels, chart.minutesAt(p.x)), p.y);
        // The curve spans the plot.
        EXPECT_NEAR(curve.subpaths.front().front().x, chart.plot.left, 0.01);
        EXPECT_NEAR(curve.subpaths.back().back().x, chart.plot.right, 0.01);
        // Its height scale, fitted: y = a + b * height.
        double n = 0, sh = 0, sy = 0, shh = 0, shy = 0;
        for (const auto& [h, y] : heightAndY) {
            n += 1;
            sh += h;
            sy += y;
            shh += h * h;
            shy += h * y;
        }
        // The least-squares line through the pairs, which needs at least two different heights.
        // Heights 0 and 2 drawn at 300 and 200 give sums 2, 500, 4 and 400, so b is (800 - 1000) /
        // (8 - 4) = -50 pixels a unit and a is (500 + 100) / 2 = 300.
        const double b = (n * shy - sh * sy) / (n * shh - sh * sh);
        const double a = (sy - b * sh) / n;
        EXPECT_LT(b, 0.0);  // higher water is higher on the page
        double worst = 0.0;
        for (const auto& [h, y] : heightAndY) worst = std::max(worst, std::fabs(a + b * h - y));
        // The largest distance counts and not the mean, so a single point off the line by more
        // than a pixel fails the test.
        EXPECT_LE(worst, 1.0);
    }
}

}  // namespace
}  // namespace tw::test
