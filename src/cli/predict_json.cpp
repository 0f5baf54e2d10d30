#include <cstdio>

#include "cli/predict_report.h"

namespace tw {

namespace {

std::string jsonString(const std::string& utf8) {
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string stationObject(const PredictionReport& report, const StationPrediction& station,
                          const std::string& indent) {
    std::string out = indent + "{\n";
    const std::string in = indent + "  ";
    out += in + "\"subregion\": " + jsonString(report.subregionCode) + ",\n";
    out += in + "\"station\": {\"id\": " + std::to_string(station.stationId) +
           ", \"name\": " + jsonString(displayText(station.name)) +
           ", \"referenceStation\": " + jsonString(displayText(station.referenceStation)) +
           ", \"timeZone\": " + jsonString(station.utcOffset) + "},\n";
    out += in + "\"start\": " + jsonString(dateText(report.start)) + ",\n";
    out += in + "\"days\": " + std::to_string(report.days) + ",\n";
    out += in + "\"unit\": " + jsonString(report.unit) + ",\n";
    out += in + "\"events\": [";
    bool first = true;
    for (const PredictedEvent& e : station.events) {
        out += first ? "\n" : ",\n";
        first = false;
        out += in + "  {\"date\": " + jsonString(dateText(e.date)) +
               ", \"time\": " + (e.minuteOfDay ? jsonString(timeText(e.minuteOfDay)) : "null") +
               ", \"type\": " + jsonString(kindText(e.kind)) +
               ", \"height\": " + (e.height ? heightText(e.height) : "null") + "}";
    }
    out += first ? "]\n" : "\n" + in + "]\n";
    return out + indent + "}";
}

}  // namespace

std::string writeJsonReport(const PredictionReport& report) {
    if (report.stations.size() == 1)
        return stationObject(report, report.stations.front(), "") + "\n";
    std::string out = "[";
    bool first = true;
    for (const StationPrediction& station : report.stations) {
        out += first ? "\n" : ",\n";
        first = false;
        out += stationObject(report, station, "  ");
    }
    return out + (first ? "]\n" : "\n]\n");
}

}  // namespace tw
