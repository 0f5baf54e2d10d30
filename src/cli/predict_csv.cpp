#include "cli/predict_report.h"

namespace tw {

namespace {

// Quotes a field only when it needs it.
std::string csvField(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

std::string writeCsvReport(const PredictionReport& report) {
    const bool withStation = report.stations.size() > 1;
    std::string out =
        withStation ? "station,date,time,type,height,unit\n" : "date,time,type,height,unit\n";
    for (const StationPrediction& station : report.stations) {
        for (const PredictedEvent& e : station.events) {
            if (withStation) out += std::to_string(station.stationId) + ",";
            out += dateText(e.date) + "," + timeText(e.minuteOfDay) + "," + kindText(e.kind) + "," +
                   heightText(e.height) + "," + csvField(report.unit) + "\n";
        }
    }
    return out;
}

}  // namespace tw
