/*
 * Builds the chart's lines of words from a station's prediction. Clock times go through the
 * prediction's own StationClock, so the period and the clock changes are told in the same time
 * scale as the chart's axis. Parts that are absent, such as an empty id or source note, are left
 * out together with their separator.
 */
#include "reports/chart_texts.h"

#include "common/safe_text.h"
#include "reports/calendar_words.h"

namespace tw {

namespace {

const char* const DOT = " \u00b7 ";

std::string clockAt(const StationClock& clock, Instant t) {
    const CivilTime c = clock.civil(t);
    return dayWithYearText(civilDay(c)) + " " + civilClockText(c);
}

}  // namespace

std::string chartPeriodText(const StationPrediction& p) {
    const PredictionPeriod& period = p.period;
    if (period.wholeDays) {
        // The last day is included: three days from 15 July end on 17 July.
        const date::local_days last = period.first + date::days(period.days - 1);
        if (period.days == 1) return dayWithYearText(period.first);
        return dayWithYearText(period.first) + " to " + dayWithYearText(last);
    }
    // A period of instants needs clock times, as its ends may fall within a day.
    return clockAt(p.clock, period.from) + " to " + clockAt(p.clock, period.to);
}

std::string stationKindText(const CatalogueStation& s) {
    if (s.isReference()) return "reference station";
    return "subordinate station of " + displayText(s.record.referenceStation);
}

std::string chartStationLine(const StationPrediction& p, const std::string& sourceNote) {
    const CatalogueStation& s = p.station;
    std::string line;
    if (!s.id.empty()) line += s.id + DOT;
    line += positionText(s.position) + DOT + stationKindText(s);
    if (!sourceNote.empty()) line += DOT + sourceNote;
    return line;
}

std::string chartTimesText(const StationPrediction& p) {
    const StationClock& clock = p.clock;
    const std::vector<ClockChange> changes = clock.changes(p.period.from, p.period.to);
    std::string zones = zoneLabel(clock.civil(p.period.from));
    // Starts from the zone at the period's beginning and adds one clause for each change, in the
    // order the clock lists them.
    for (const ClockChange& change : changes)
        zones += ", then " + zoneLabel(change.after) + " from " + clockAt(clock, change.at);
    switch (clock.scale()) {
        case TimeScale::LOCAL:
            return "Times: " + zones + ", local time in " + clock.zoneName();
        case TimeScale::STANDARD:
            return "Times: " + zones + ", the station's standard time";
        case TimeScale::UTC:
            // UTC needs no zone list, so the text gathered above is dropped.
            break;
    }
    return "Times: UTC";
}

}  // namespace tw
