/*
 * Writes current predictions as CSV, one row for each event. The station's fields and the unit are
 * prepared once per station, and the time, type, speed and direction go between them. Speeds are
 * converted from knots to the report's unit, which the last column names.
 */
#include "common/csv_records.h"
#include "common/number_text.h"
#include "reports/current_head.h"
#include "reports/current_report_writers.h"
#include "reports/report_writers.h"

namespace tw {

std::string writeCurrentCsv(const CurrentReport& report) {
    std::string out = std::string(CURRENTS_CSV_HEADING) + "\n";
    const int decimals = dataSpeedDecimals(report.units);
    for (const CurrentPrediction& p : report.stations) {
        const CurrentStation& s = p.station;
        const std::string station =
            csvField(s.id) + "," + csvField(s.name) + "," + csvField(s.countryCode) + "," +
            degreesText(s.position.latitude) + "," + degreesText(s.position.longitude) + "," +
            csvField(s.zoneName) + "," + s.bin + ",";
        const std::string tail = std::string(",") + speedUnitName(report.units) + "\n";
        // An estimate that spares repeated growth; 48 bytes stand for the varying fields, and a
        // longer row still fits because the string can grow.
        out.reserve(out.size() + p.events.size() * (station.size() + tail.size() + 48));
        for (const CurrentEvent& e : p.events) {
            out += station;
            appendIsoTimeText(out, p.clock.civil(e.instant));
            out += ',';
            out += eventTypeInfo(e.type).name;
            out += ',';
            // Without a speed the field stays empty, which keeps it apart from a speed of zero.
            if (e.knots) appendFixedText(out, speedInUnit(*e.knots, report.units), decimals);
            out += ',';
            // Likewise empty when flowDirection gives no direction for the event.
            if (const std::optional<double> direction = flowDirection(s, e))
                appendFixedText(out, *direction, 1);
            out += tail;
        }
    }
    return out;
}

}  // namespace tw
