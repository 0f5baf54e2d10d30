/*
 * Writes a prediction report as plain text, a block for each station: its head, a line for the
 * mark if there is one, then a table of events in columns. Each event's instant is turned into
 * civil time by the station's own clock. The listing is given that time before the row is written,
 * and is finished after the last row.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/number_text.h"
#include "common/safe_text.h"
#include "reports/event_listing.h"
#include "reports/other_matches.h"
#include "reports/report_writers.h"
#include "reports/station_head.h"

namespace tw {

namespace {

std::string padded(const std::string& text, size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string stationHead(const PredictionReport& report, const StationPrediction& p) {
    std::string out =
        stationHeadText(p.station, p.distanceKm, report.near, p.clock, p.units, p.datum);
    out += nameMatchHead(report.match, report.others);
    if (p.levels) {
        out += "Levels: every " + std::to_string(p.levels->stepMinutes) + " min, " +
               levelSourceDescription(p.levels->source) + "\n";
    }
    return out;
}

std::string markLine(const MarkInfo& m, PredictUnits units, const std::string& datum) {
    // The mark's height is carried in an event so that it is formatted just as the tide heights
    // are. The dereference below needs a text back, so the type must be one that shows a height.
    PredictionEvent level;
    level.type = EventType::MARK_RISING;
    level.feet = m.feet;
    std::string line = "Mark " + *shownHeightText(level, units) + " " + unitName(units) +
                       (datum.empty() ? std::string() : " above " + datum) + ": ";
    // staysAbove is read only when there are no crossings, where the water is on one side of the
    // mark throughout.
    if (m.crossings > 0) return line + std::to_string(m.crossings) + " crossings\n";
    return line + (m.staysAbove ? "the water stays above it throughout the period\n"
                                : "the water does not reach it in the period\n");
}

}  // namespace

std::string writeTextReport(const PredictionReport& report) {
    std::string out;
    for (const StationPrediction& p : report.stations) {
        if (!out.empty()) out += "\n";
        out += stationHead(report, p) + "\n";
        if (p.mark) out += markLine(*p.mark, p.units, p.datum.name);
        // The message depends on whether levels were asked for. No table heading is written for a
        // station without events.
        if (p.events.empty()) {
            out += p.levels ? "No water level known in the period.\n"
                            : "No high or low water found.\n";
            continue;
        }
        // Set anew for each station, so the column is as wide as that station's longest type name,
        // and never narrower than 5.
        size_t typeWidth = 5;
        for (const PredictionEvent& e : p.events)
            typeWidth = std::max(typeWidth, std::strlen(eventTypeInfo(e.type).name));
        EventListing listing(p.dayNotes,
                             "Date        Time   " + padded("Type", typeWidth) + "  Height\n");
        for (const PredictionEvent& e : p.events) {
            const CivilTime t = p.clock.civil(e.instant);
            listing.beforeRow(out, t);
            const EventTypeInfo& type = eventTypeInfo(e.type);
            // The row's start is the limit for the trimming of blanks at its end. An event without
            // a height would otherwise leave its six blanks there.
            const size_t line = out.size();
            appendCivilDateText(out, t);
            out += "  ";
            if (e.timeKnown)
                appendCivilClockText(out, t);
            else
                out += "--:--";
            out += "  ";
            out += type.name;
            out.append(typeWidth - std::min(typeWidth, std::strlen(type.name)), ' ');
            out += "  ";
            // The height right-aligned in six columns ("%6s").
            std::string height;
            // The dashes mean a height that should exist but is unknown; a type that has no height
            // keeps an empty column.
            if (!appendShownHeight(height, e, p.units) && type.hasHeight) height = "---.-";
            if (height.size() < 6) out.append(6 - height.size(), ' ');
            out += height;
            while (out.size() > line && out.back() == ' ') out.pop_back();
            out += '\n';
        }
        listing.finish(out);
    }
    return out;
}

}  // namespace tw
