/*
 * Lays out current predictions as text, one block a station with a blank line between blocks. A
 * block is the station's head and then either one line saying that nothing was found or a table of
 * events. The rows are built here, while an EventListing puts the heading, zone lines and day
 * notes around them, so it must be called before each row and once after the last.
 */
#include <algorithm>
#include <cstring>

#include "common/number_text.h"
#include "reports/current_head.h"
#include "reports/current_report_writers.h"
#include "reports/event_listing.h"

namespace tw {

namespace {

constexpr size_t TYPE_WIDTH = 18;  // "slack_before_flood"

// Text wider than the column is written whole: the row shifts, but nothing is cut.
void appendRightAligned(std::string& out, const std::string& text, size_t width) {
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
}

std::string stationHead(const CurrentReport& report, const CurrentPrediction& p) {
    std::string out = currentHeadText(p.station, p.distanceKm, report.near, p.clock, report.units);
    if (p.speeds)
        out += "Speeds: every " + std::to_string(p.speeds->stepMinutes) + " min, " +
               speedSourceDescription(p.speeds->source) + "\n";
    return out;
}

// The speed as the tables print it; "--" where it is not known, nothing at slack and for the
// sun and moon.
std::string shownSpeed(const CurrentEvent& e, SpeedUnit units) {
    if (isSlackType(e.type) || !isCurrentType(e.type)) return {};
    if (!e.knots) return "--";
    return speedText(*e.knots, units, shownSpeedDecimals(units));
}

}  // namespace

std::string writeCurrentText(const CurrentReport& report) {
    std::string out;
    for (const CurrentPrediction& p : report.stations) {
        if (!out.empty()) out += "\n";
        out += stationHead(report, p) + "\n";
        if (p.events.empty()) {
            // Which line is written depends on whether the prediction holds speeds at regular
            // steps or slacks and maxima.
            out += p.speeds ? "No speed known in the period.\n"
                            : "No slack or maximum found in the period.\n";
            continue;
        }
        EventListing listing(p.dayNotes, "Date        Time   Type                 Speed  Dir\n");
        for (const CurrentEvent& e : p.events) {
            const CivilTime t = p.clock.civil(e.instant);
            listing.beforeRow(out, t);
            // Taken after beforeRow, which may add lines of its own, so that the trimming of
            // trailing blanks stops at the start of this row.
            const size_t line = out.size();
            appendCivilDateText(out, t);
            out += "  ";
            appendCivilClockText(out, t);
            out += "  ";
            const char* name = eventTypeInfo(e.type).name;
            out += name;
            // The min keeps the unsigned subtraction from wrapping: a name of 20 characters gets
            // no padding, one of 5 gets 13 blanks.
            out.append(TYPE_WIDTH - std::min(TYPE_WIDTH, std::strlen(name)), ' ');
            appendRightAligned(out, shownSpeed(e, report.units), 7);
            // Without a direction the column is five blanks, which the trimming below removes
            // again.
            const std::optional<double> direction = flowDirection(p.station, e);
            appendRightAligned(out, direction ? directionText(direction) : std::string(), 5);
            while (out.size() > line && out.back() == ' ') out.pop_back();
            out += '\n';
        }
        listing.finish(out);
    }
    return out;
}

}  // namespace tw
