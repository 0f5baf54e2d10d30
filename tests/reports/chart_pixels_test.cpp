// A PNG chart's pixels: the curve's colour at the heights --levels gives, column by column,
// and nowhere outside the plot.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "reports/chart_layout.h"
#include "support/chart_runs.h"
#include "support/command_runs.h"
#include "support/decoded_image.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

using Colour = std::array<uint8_t, 3>;

// The curve's colour: the commonest strong colour of the picture (its grey words, lines and
// shading are not strong).
Colour curveColour(const DecodedImage& image) {
    // Each exact colour has its own count, so the blended shades along the curve's edges do not
    // add to its full colour.
    std::map<Colour, size_t> counts;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Colour c = image.at(x, y);
            // The spread between the strongest and weakest channel: a grey of 200, 200, 200 has 0,
            // while 0, 90, 180 has 180 and passes the limit of 60.
            const int strength = std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
            if (strength > 60) ++counts[c];
        }
    Colour best{};
    size_t most = 0;
    for (const auto& [c, n] : counts)
        if (n > most) {
            best = c;
            most = n;
        }
    // Black comes back when the picture has no strong colour, and on equal counts the colour that
    // sorts first wins.
    return best;
}

struct Case {
    const char* what;
    std::vector<std::string> options;
    ChartSize size;
};

TEST(ChartPixels, TheCurveStandsAtTheLevelsInsideThePlotOnly) {
    const Case cases[] = {
        {"a reference station, two days",
         {"--subregion", "44", "--station", "1", "--start", "2027-07-15", "--days", "2", "--sun"},
         DEFAULT_CHART_SIZE},
        {"a subordinate station on a larger chart in metres",
         {"--subregion", "44", "--station", "2", "--start", "2027-07-15", "--days", "5", "--units",
          "m", "--moon"},
         ChartSize{1800, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const std::string png = (tmp.path() / "chart.png").string();
        std::vector<std::string> options = c.options;
        options.insert(options.end(),
                       {"--levels", "1m", "--format", "csv", "--chart", png, "--chart-size",
                        std::to_string(c.size.width) + "x" + std::to_string(c.size.height)});
        const ChildResult r = predict(options);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<LevelRow> levels = levelRows(r.out);
        const DecodedImage image = decodePngFile(png);
        // The size is settled first, because the loops below read pixels by the plot area worked
        // out from the size asked for.
        ASSERT_EQ(image.width, c.size.width);
        ASSERT_EQ(image.height, c.size.height);
        const PlotArea plot = chartPlotArea(c.size);
        const Colour curve = curveColour(image);

        // Only the curve's exact colour is counted, so nothing in the margins, title or axes may
        // be drawn in it.
        int outside = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y) == curve &&
                    (x < plot.left || x >= plot.right || y < plot.top || y >= plot.bottom))
                    ++outside;
        EXPECT_EQ(outside, 0);

        // Each column's curve pixels centred on the level of its middle instant; the scale of
        // heights fitted to them.
        std::vector<std::pair<double, double>> heightAndY;
        // Every seventh column is enough, and the three columns at each side are left out, where
        // the plot's edge is near.
        for (int x = static_cast<int>(plot.left) + 3; x < plot.right - 3; x += 7) {
            double sum = 0;
            int n = 0;
            for (int y = static_cast<int>(plot.top); y < plot.bottom; ++y)
                if (image.at(x, y) == curve) {
                    // The middle of a pixel row lies half a pixel below its top, so rows 100, 101
                    // and 102 average 101.5.
                    sum += y + 0.5;
                    ++n;
                }
            if (n == 0) continue;  // under a label or a marker
            const double minute =
                (x + 0.5 - plot.left) / plot.width() * static_cast<double>(levels.size());
            // With a plot from 60 that is 1080 wide and 2880 levels, column 599 has its middle at
            // minute 1438.67 and takes row 1439. The cap keeps a column near the right edge from
            // rounding past the last row.
            const size_t m = std::min(static_cast<size_t>(std::lround(minute)), levels.size() - 1);
            heightAndY.emplace_back(levels[m].height, sum / n);
        }
        // Columns without the curve's colour were skipped, so this makes sure that enough are left
        // for the fit to mean something.
        ASSERT_GT(heightAndY.size(), 100u);
        double n = 0, sh = 0, sy = 0, shh = 0, shy = 0;
        for (const auto& [h, y] : heightAndY) {
            n += 1;
            sh += h;
            sy += y;
            shh += h * h;
            shy += h * y;
        }
        // The slope and then the offset of the least-squares line y = a + b * height; rows count
        // downwards, so b has to be negative.
        const double b = (n * shy - sh * sy) / (n * shh - sh * sh);
        const double a = (sy - b * sh) / n;
        EXPECT_LT(b, 0.0);
        // A steep column's pixels spread over several rows about the curve's middle.
        double worst = 0.0;
        for (const auto& [h, y] : heightAndY) worst = std::max(worst, std::fabs(a + b * h - y));
        EXPECT_LE(worst, 2.0);
    }
}

// With - as the file name the picture takes the place of the report. Everything on standard output
// goes to the decoder, and the SVG has to start at the first byte.
TEST(ChartPixels, StandardOutputTakesThePictureAlone) {
    const ChildResult r = predict({"--subregion", "44", "--station", "1", "--start", "2027-07-15",
                                   "--chart", "-", "--chart-format", "png"});
    ASSERT_EQ(r.status, 0) << r.err;
    const DecodedImage image = decodePng(r.out);
    EXPECT_EQ(image.width, DEFAULT_CHART_SIZE.width);
    EXPECT_EQ(image.height, DEFAULT_CHART_SIZE.height);

    const ChildResult svg = predict({"--subregion", "44", "--station", "1", "--start", "2027-07-15",
                                     "--chart", "-", "--chart-format", "svg"});
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u);
    // The numbers are the default chart size written out, so this text has to change together with
    // DEFAULT_CHART_SIZE.
    EXPECT_NE(svg.out.find("width=\"1200px\" height=\"500px\""), std::string::npos);
}

}  // namespace
}  // namespace tw::test
