// A chart's words as a reader finds them: every high and low of a week or less labelled with
// its time and height as the text output prints them, and no word set over another. The PDF
// chart keeps its text as text, so poppler gives each word with its box.
#include <gtest/gtest.h>

#include <set>

#include "reports/chart_layout.h"
#include "support/chart_runs.h"
#include "support/command_runs.h"
#include "support/pdf_text.h"
#include "support/temp_dir.h"

namespace tw::test {
namespace {

// Runs predict to draw PDF charts and checks the words in them against the tides that the same run
// lists on standard output. Each chart goes to a temporary directory, listedTides reads the text
// output, and pdfWords or pdfPages reads the chart back. findLabel then pairs a tide with one time
// word and one height word, and the caller records both indexes so that a word can serve as the
// label of one tide only. expectNoOverlaps looks at the whole page afterwards, whatever the words
// belong to. The last two tests need no pairing and look only for given words.
const std::string BUNDLED = TIDEWATCH_SOURCE_DIR "/data";

// The data directory comes last and has a default, so a case on the small fixture leaves it out
// and only the cases on the bundled data name it.
struct ChartCase {
    const char* what;
    std::vector<std::string> options;
    std::string data = CLI_FIXTURE;
};

// The label of a tide: its time, and its height with the unit just below it.
struct FoundLabel {
    // Both members are indexes into the word list that findLabel searched, so they mean nothing
    // for the words of another chart.
    size_t time;
    size_t height;
};

// Tries the words in page order and takes the first time word that has a matching height under it.
// A clock time without its height does not end the search, since the same time can stand elsewhere
// on the chart. The date is not compared, so it is the used set that keeps two tides with equal
// time and height from claiming one label.
std::optional<FoundLabel> findLabel(const std::vector<PdfWord>& words, const ListedTide& tide,
                                    const std::set<size_t>& used) {
    for (size_t t = 0; t < words.size(); ++t) {
        if (words[t].text != tide.clock || used.contains(t)) continue;
        const double middle = (words[t].xMin + words[t].xMax) / 2;
        for (size_t h = 0; h < words.size(); ++h) {
            const PdfWord& w = words[h];
            if (w.text != tide.height || used.contains(h)) continue;
            // Places grow down the page, so the gap is positive when the height stands below the
            // time.
            const double gap = w.yMin - words[t].yMax;
            // The boxes may touch by up to half a point or stand up to 4 apart. The time's middle
            // may lie up to 20 past the height's right edge, because the unit follows the number
            // as a word of its own. A time from 100 to 120 has its middle at 110 and so still fits
            // a height from 95 to 105, whose limit is 125.
            if (gap > -0.5 && gap < 4.0 && w.xMin < middle && middle < w.xMax + 20) return {{t, h}};
        }
    }
    return std::nullopt;
}

// Compares each pair once and never a word with itself, as the inner loop starts after the outer
// one. The expectation does not stop the loop, so one run reports all the collisions on the page.
void expectNoOverlaps(const std::vector<PdfWord>& words) {
    for (size_t i = 0; i < words.size(); ++i)
        for (size_t j = i + 1; j < words.size(); ++j)
            EXPECT_FALSE(words[i].overlaps(words[j], 0.1))
                << "'" << words[i].text << "' at " << words[i].xMin << "," << words[i].yMin
                << " and '" << words[j].text << "' at " << words[j].xMin << "," << words[j].yMin;
}

TEST(ChartLabels, AWeekOrLessLabelsEveryHighAndLowWithNoWordOverAnother) {
    const ChartCase cases[] = {
        {"a reference station's week with the sun, the moon and a mark",
         {"--subregion", "44", "--station", "1", "--start", "2027-07-15", "--days", "7", "--sun",
          "--moon", "--mark", "3"}},
        {"a subordinate station over the spring change of the clock",
         {"--subregion", "44", "--station", "2", "--start", "2027-03-13", "--days", "3"}},
        {"the southern hemisphere in metres, over the autumn change",
         {"--subregion", "44", "--station", "5", "--start", "2027-04-02", "--days", "4", "--units",
          "m", "--sun", "--moon"}},
        {"hours from a clock time in a half-hour zone",
         {"--subregion", "44", "--station", "4", "--start", "2027-07-15T06:00", "--hours", "30"}},
        {"a subordinate station of the bundled data, north",
         {"--station-id", "noaa/8417377", "--start", "2027-07-15", "--days", "3", "--sun"},
         BUNDLED},
        {"a reference station of the bundled data, south",
         {"--station-id", "ticon/auckland-070a-nzl-uhslc_rq", "--start", "2027-12-24", "--days",
          "5", "--moon"},
         BUNDLED},
        {"a subordinate station of the bundled data, south",
         {"--station-id", "noaa/TPT2819", "--start", "2027-07-15", "--days", "2", "--units", "m"},
         BUNDLED},
    };
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir tmp;
        const std::string chart = (tmp.path() / "chart.pdf").string();
        std::vector<std::string> options = c.options;
        // No format is asked for here, so standard output stays the text listing that listedTides
        // reads while the chart goes to its file.
        options.insert(options.end(), {"--chart", chart});
        const ChildResult r = predict(options, c.data);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<ListedTide> tides = listedTides(r.out);
        // Without a lower bound an empty listing would pass, as the loop below would have nothing
        // to look for.
        ASSERT_GE(tides.size(), 4u) << r.out;
        const std::vector<PdfWord> words = pdfWords(chart);
        std::set<size_t> used;
        for (const ListedTide& tide : tides) {
            const std::optional<FoundLabel> label = findLabel(words, tide, used);
            // The failure is recorded and the loop goes on, so that one run names every tide
            // without a label. The continue also keeps the empty optional from being read below.
            if (!label) {
                ADD_FAILURE() << "no label " << tide.clock << " " << tide.height << " of the "
                              << tide.type << " on " << tide.date;
                continue;
            }
            used.insert({label->time, label->height});
        }
        expectNoOverlaps(words);
    }
}

// Beyond a week the labels go where they fit: never over another word, and each one right.
TEST(ChartLabels, AMonthLabelsTheTidesThatFitAndEachOneRight) {
    TempDir tmp;
    const std::string chart = (tmp.path() / "chart.pdf").string();
    const ChildResult r = predict({"--subregion", "44", "--station", "1", "--start", "2027-07-01",
                                   "--days", "31", "--sun", "--moon", "--chart", chart});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<ListedTide> tides = listedTides(r.out);
    const std::vector<PdfWord> words = pdfWords(chart);
    std::set<size_t> used;
    size_t labelled = 0;
    for (const ListedTide& tide : tides) {
        const std::optional<FoundLabel> label = findLabel(words, tide, used);
        if (!label) continue;
        used.insert({label->time, label->height});
        ++labelled;
    }
    // The division is of whole numbers, so 119 tides would call for at least 23 labels. The next
    // check wants some tides left out, which shows that the month is crowded enough for the chart
    // to have to choose.
    EXPECT_GE(labelled, tides.size() / 5) << labelled << " of " << tides.size();
    EXPECT_LT(labelled, tides.size());
    // A clock time in a label's place that is no tide's would be a label gone wrong.
    std::set<std::string> times;
    for (const ListedTide& tide : tides) times.insert(tide.clock);
    // A word counts as a clock time when it has five characters with a colon in the middle, as
    // 07:15 has. The length is tested first, so the third character exists when it is read.
    for (size_t i = 0; i < words.size(); ++i)
        if (words[i].text.size() == 5 && words[i].text[2] == ':' && !used.contains(i)) {
            const std::string& t = words[i].text;
            // The moon's phases give their minute in the strip along the plot's top (a PDF
            // chart's point is three quarters of a PNG's pixel).
            const PlotArea plot = chartPlotArea(DEFAULT_CHART_SIZE);
            // Both measures are in pixels at the default size, which holds because the command
            // above asks for no other. A plot top of 40 and a strip of 20 would put the limit at
            // 45 points.
            const double strip = (plot.top + skyStripHeight(DEFAULT_CHART_SIZE)) * 0.75;
            EXPECT_LT(words[i].yMin, strip) << t << " is no tide's label";
        }
    expectNoOverlaps(words);
}

// The two days lie either side of the spring change of the clock, so the chart has to name both
// offsets and the moment when the second one begins.
TEST(ChartLabels, TheTitleCaptionAndAxesSayWhatTheChartShows) {
    TempDir tmp;
    const std::string chart = (tmp.path() / "chart.pdf").string();
    const ChildResult r = predict({"--subregion", "44", "--station", "2", "--start", "2027-03-13",
                                   "--days", "2", "--units", "m", "--chart", chart});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> pages = pdfPages(chart);
    ASSERT_EQ(pages.size(), 1u);
    const std::string& text = pages.front();
    for (const char* says :
         {"Alameda Point", "noaa/9414750", "37.7719 N, 122.3003 W",
          "subordinate station of GOLDGATE", "m above MLLW", "Sat 13 Mar 2027 to Sun 14 Mar 2027",
          "Saturday 13 March", "PST (UTC-08:00), then PDT (UTC-07:00) from Sun 14 Mar 2027 03:00",
          "PDT (UTC-07:00) from 03:00", "half-cosine curve"})
        EXPECT_NE(text.find(says), std::string::npos) << says << " in\n" << text;
    // The search covers the whole page text, so no longer word on it may contain these three
    // letters either.
    EXPECT_EQ(text.find("now"), std::string::npos);
}

// The start is given as now and not as a date, so the period holds the present moment on whatever
// day the test runs.
TEST(ChartLabels, APeriodThatHoldsThePresentMomentMarksIt) {
    TempDir tmp;
    const std::string chart = (tmp.path() / "chart.pdf").string();
    const ChildResult r = predict({"--subregion", "44", "--station", "1", "--start", "now",
                                   "--hours", "6", "--chart", chart});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<PdfWord> words = pdfWords(chart);
    EXPECT_TRUE(
        std::any_of(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "now"; }));
}

}  // namespace
}  // namespace tw::test
