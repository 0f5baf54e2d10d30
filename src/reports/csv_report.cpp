/*
 * Writes tide predictions as CSV, one row for each event under a fixed heading. What is the same
 * for a station is built once as a leading and a trailing part, and each event adds its time, type
 * and height between them.
 */
#include "common/csv_records.h"
#include "reports/report_writers.h"

namespace tw {

std::string writeCsvReport(const PredictionReport& report) {
    std::string out = std::string(PREDICT_CSV_HEADING) + "\n";
    for (const StationPrediction& p : report.stations) {
        const CatalogueStation& s = p.station;
        const std::string station =
            csvField(s.id) + "," + s.subregionCode + "," + std::to_string(s.slot) + "," +
            csvField(s.name) + "," + degreesText(s.position.latitude) + "," +
            degreesText(s.position.longitude) + "," + csvField(s.zoneName) + ",";
        const std::string tail =
            std::string(",") + unitName(p.units) + "," + csvField(p.datum.name) + "\n";
        // A row is the station's part, a time, a type and a height.
        out.reserve(out.size() + p.events.size() * (station.size() + tail.size() + 40));
        for (const PredictionEvent& e : p.events) {
            out += station;
            // An unknown time leaves its field empty, and the comma below still keeps the columns
            // in place.
            if (e.timeKnown) appendIsoTimeText(out, p.clock.civil(e.instant));
            out += ',';
            out += eventTypeInfo(e.type).name;
            out += ',';
            appendDataHeight(out, e, p.units);
            out += tail;
        }
    }
    return out;
}

}  // namespace tw
