// The first page of a station's tide tables: what the station is, how its tides are found,
// and in what time and heights the tables give them.
#include <cstdlib>

#include "common/number_text.h"
#include "common/safe_text.h"
#include "reports/calendar_words.h"
#include "reports/chart_texts.h"
#include "reports/height_terms.h"
#include "reports/tables_frame.h"
#include "reports/text_fitting.h"

namespace tw {

namespace {

// "+1 h 05 min", "-0 h 20 min"; empty when unknown.
std::string timeDifferenceText(int16_t hours, int16_t minutes) {
    // The sign is taken from the joined offset, not from the hours, so twenty minutes early still
    // shows its minus before "0 h". An offset of 65 gives 65 / 60 = 1 and 65 % 60 = 5, padded to
    // "05".
    const int16_t offset = timeOffsetMinutes(hours, minutes);
    // The empty text is a signal to waterText, which writes "unknown" in its place.
    if (offset == UNKNOWN_VALUE) return {};
    std::string text = offset < 0 ? "-" : "+";
    text += std::to_string(std::abs(offset) / 60) + " h ";
    appendZeroPadded(text, std::abs(offset) % 60, 2);
    return text + " min";
}

// "x 1.05, +0.3 ft"; empty when unknown.
std::string heightCorrectionText(int16_t ratio, int16_t difference, double perFoot,
                                 const std::string& unit) {
    // A ratio without its difference, or the other way round, would read as a complete correction,
    // so one unknown half drops both.
    if (difference == UNKNOWN_VALUE || ratio == UNKNOWN_VALUE) return {};
    // The difference is held in tenths of a foot and the ratio in hundredths: 3 is 0.3 ft, shown
    // as about 0.09 where perFoot is 0.3048, and a ratio of 105 is 1.05.
    const double shown = difference / 10.0 * perFoot;
    // A negative number brings its own minus, so only a plus is added here; a difference of zero
    // gets the plus too.
    return "\u00d7 " + fixedText(ratio / 100.0, 2) + ", " + (shown < 0 ? "" : "+") +
           fixedText(shown, 2) + " " + unit;
}

// Time and height are judged apart, so a station with known times and unknown heights still shows
// its times.
std::string waterText(const std::string& time, const std::string& height) {
    return "time " + (time.empty() ? std::string("unknown") : time) + "; height " +
           (height.empty() ? std::string("unknown") : height);
}

// One row of the sheet. The label is drawn once on a single line, while the value may be of any
// length because drawSheetPage wraps it.
struct SheetLine {
    std::string label;
    std::string value;
};

// Gathers the rows in the order they are printed. Rows that do not apply to the station are left
// out, and a missing id or zone name is replaced by words, so that no label stands without a
// value.
std::vector<SheetLine> sheetLines(const TablesPage& page) {
    const StationPrediction& p = page.prediction;
    const CatalogueStation& s = p.station;
    const SubstationRecord& r = s.record;
    const std::string unit = heightUnitName(page.request, s);
    const double perFoot = heightsPerFoot(page.request, s);
    std::vector<SheetLine> lines;
    lines.push_back({"Station id", s.id.empty() ? "none in the station index" : s.id});
    lines.push_back({"Subregion", s.subregionCode + " " + s.subregionName + ", station " +
                                      std::to_string(s.slot)});
    lines.push_back({"Position", positionText(s.position)});
    // Both branches use this name: for a reference station it stands in brackets after its
    // constants, for a subordinate one it is the station the corrections apply to.
    const std::string reference = displayText(r.referenceStation);
    if (s.isReference()) {
        lines.push_back({"Station kind",
                         "Reference station: its tides are the harmonic sum of its own "
                         "constants (" +
                             reference + ")."});
    } else {
        lines.push_back({"Station kind",
                         "Subordinate station of " + reference +
                             ": its highs and lows are those of the reference station, moved by "
                             "the time differences and corrected by the height ratios and "
                             "differences below."});
        // Only subordinate stations get this row and the next, as a reference station has no
        // differences to apply. High and low water have separate corrections and must not share
        // fields.
        lines.push_back(
            {"High water",
             waterText(timeDifferenceText(r.highWaterTimeHours, r.highWaterTimeMinutes),
                       heightCorrectionText(r.highWaterHeightRatio, r.highWaterHeightDifference,
                                            perFoot, unit))});
        lines.push_back(
            {"Low water",
             waterText(timeDifferenceText(r.lowWaterTimeHours, r.lowWaterTimeMinutes),
                       heightCorrectionText(r.lowWaterHeightRatio, r.lowWaterHeightDifference,
                                            perFoot, unit))});
    }
    // The standard offset comes from its own field and is printed even when the zone has no name.
    lines.push_back(
        {"Time zone", (s.zoneName.empty() ? std::string("none in the station index") : s.zoneName) +
                          "; standard time UTC" +
                          offsetText(std::chrono::minutes(s.standardOffsetMinutes))});
    std::string times = chartTimesText(p);
    // The row's label already says what the text is about, so the seven characters of the prefix
    // go. The test leaves a text that starts in another way whole.
    if (times.starts_with("Times: ")) times.erase(0, 7);
    lines.push_back({"Times in the tables", times + "."});
    lines.push_back({"Heights", heightTerms(page.request, s) + ", to tenths."});
    lines.push_back({"Sun and moon",
                     "Sunrise and sunset are the sun's upper edge on the horizon with standard "
                     "refraction; the moon's phases at their minute, at the station's position."});
    // Without a note the row is left out. The eight characters of "Source: " would otherwise
    // repeat the label.
    if (!page.sourceNote.empty()) {
        std::string source = page.sourceNote;
        if (source.starts_with("Source: ")) source.erase(0, 8);
        lines.push_back({"Source", source});
    }
    // Explains the dashes the reader will meet on the month pages, and so appears only for
    // stations whose differences have gaps.
    if (s.hasUnknownDifferences())
        lines.push_back({"Unknown",
                         "The station's data leave some times or heights unknown: "
                         "the tables show them as --:-- and ---.-."});
    lines.push_back({"Caution",
                     "Predictions, not observations: weather, river flow and surges "
                     "change the water. Not for navigation."});
    return lines;
}

// Names the first and last day and their count when the period is made of whole days. Any other
// period is left to the chart's wording, since a count of days would not describe it.
std::string periodText(const StationPrediction& p) {
    const PredictionPeriod& period = p.period;
    if (!period.wholeDays) return chartPeriodText(p);
    // The first day counts as one of the days: 7 days from the 1st end on the 7th, and a period of
    // 1 day begins and ends on the same date.
    const date::local_days last = period.first + date::days(period.days - 1);
    const auto day = [](date::local_days d) {
        const date::year_month_day ymd(d);
        return std::to_string(static_cast<unsigned>(ymd.day())) + " " +
               monthName(ymd.month(), true) + " " + std::to_string(static_cast<int>(ymd.year()));
    };
    return day(period.first) + " to " + day(last) + " \u00b7 " + std::to_string(period.days) +
           (period.days == 1 ? " day" : " days");
}

}  // namespace

// Draws on the page that is already open and never opens one itself, so the caller must have
// turned to a fresh page. The heading has fixed heights on the page; the rows below it flow down
// from y.
void drawSheetPage(Canvas& c, const TablesPage& page) {
    const PaperPage paper = paperPage(page.paper);
    const double m = PAGE_MARGIN + 18;
    const double width = paper.width - 2 * m;
    drawText(c, m, 72, "Tide tables", Font{14, false}, PAGE_SOFT_INK);
    // The period is drawn at a fixed height just below, so a long name must shrink or be cut to
    // one line and may not wrap.
    const FittedText name = fittedText(c, page.prediction.station.name, Font{24, true}, width);
    drawText(c, m, 92, name.text, name.font, PAGE_INK);
    drawText(c, m, 128, periodText(page.prediction), Font{12, false}, PAGE_INK);
    // Colour, width and dash are all set here, so the rule does not depend on what was drawn on
    // the canvas before.
    c.setColour(PAGE_RULE);
    c.setLineWidth(0.8);
    c.setDash({});
    c.moveTo(m, 152);
    c.lineTo(paper.width - m, 152);
    c.stroke();

    const Font label{10, true};
    const Font value{10, false};
    const double valueX = m + 120;
    // Measured once and used for all rows, so the spacing does not change with the letters a line
    // happens to hold.
    const double lineHeight = c.measure("Ag", value).height + 2;
    double y = 168;
    for (const SheetLine& line : sheetLines(page)) {
        drawText(c, m, y, line.label, label, PAGE_SOFT_INK);
        // Only the lines of the value move y on. A blank value would give no lines, and the next
        // label would land 7 units below this one, over it.
        for (const std::string& l : wrappedText(c, line.value, value, paper.width - m - valueX)) {
            drawText(c, valueX, y, l, value, PAGE_INK);
            y += lineHeight;
        }
        y += 7;
    }
    drawTablesFooter(c, page);
}

}  // namespace tw
