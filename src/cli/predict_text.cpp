#include <cstdio>

#include "cli/predict_report.h"

namespace tw {

namespace {

// "(4) San Francisco Bay" -> "San Francisco Bay"
std::string withoutMenuNumber(const std::string& name) {
    const size_t close = name.find(") ");
    return name.size() > 4 && name[0] == '(' && close != std::string::npos ? name.substr(close + 2)
                                                                           : name;
}

}  // namespace

std::string writeTextReport(const PredictionReport& report) {
    std::string out;
    for (const StationPrediction& station : report.stations) {
        if (!out.empty()) out += "\n";
        out += "Station " + std::to_string(station.stationId) + ": " + displayText(station.name) +
               "\n";
        out += "Subregion " + report.subregionCode + ": " +
               withoutMenuNumber(report.subregionName) + "\n";
        out += "Reference station: " + displayText(station.referenceStation) + "\n";
        out += "Times in " + station.utcOffset + ", heights in " + report.unit + "\n\n";
        if (station.events.empty()) {
            out += "No high or low water found.\n";
            continue;
        }
        out += "Date        Time   Type  Height\n";
        for (const PredictedEvent& e : station.events) {
            const std::string time = e.minuteOfDay ? timeText(e.minuteOfDay) : "--:--";
            const std::string height = e.height ? heightText(e.height) : "---.-";
            char line[96];
            std::snprintf(line, sizeof line, "%s  %s  %-4s  %6s\n", dateText(e.date).c_str(),
                          time.c_str(), kindText(e.kind), height.c_str());
            out += line;
        }
    }
    return out;
}

}  // namespace tw
