/*
 * Describes a current station ahead of its events, as lines of text or as a json object. Both
 * forms branch on whether the station is a reference, with a mean flow of its own, or a
 * subordinate, with time differences and speed ratios to another station. currentHeadJson extends
 * currentStationJson with distance, clock and unit, so a listing and a report share the same
 * station fields. directionText and speedText also serve the other current reports.
 */
#include "reports/current_head.h"

#include <cmath>

#include "common/number_text.h"
#include "reports/report_writers.h"
#include "reports/station_head.h"

namespace tw {

namespace {

// "+15 min", "-1 h 05 min"
std::string differenceText(int minutes) {
    std::string out = minutes < 0 ? "-" : "+";
    const int m = std::abs(minutes);
    if (m >= 60) {
        out += std::to_string(m / 60) + " h ";
        // Minutes are padded only after an hour part, so 5 reads "+5 min" and 60 reads "+1 h 00
        // min".
        if (m % 60 < 10) out += "0";
    }
    return out + std::to_string(m % 60) + " min";
}

std::string ratioText(double ratio) {
    // A ratio of exactly zero stands for one that is not known.
    return ratio == 0.0 ? std::string("unknown") : fixedText(ratio, 2);
}

Json directionJson(const std::optional<double>& degrees) {
    return degrees ? jsonNumber(fixedText(*degrees, 1)) : Json(nullptr);
}

}  // namespace

std::string directionText(const std::optional<double>& degrees) {
    if (!degrees) return "unknown";
    long whole = std::lround(*degrees);
    // Rounding can reach a full circle: 359.7 becomes 360, which is written as 0.
    if (whole == 360) whole = 0;
    return std::to_string(whole);
}

std::string speedText(double knots, SpeedUnit unit, int decimals) {
    return fixedText(speedInUnit(knots, unit), decimals);
}

std::string currentHeadText(const CurrentStation& s, std::optional<double> distanceKm,
                            const std::optional<GeoPosition>& near, const StationClock& clock,
                            SpeedUnit units) {
    std::string out = "Current station: " + s.name + "\n";
    // An empty bin means the station's default one; the json form gives null for it.
    out += "Station id: " + s.id +
           (s.bin.empty() ? " (the station's default bin)" : " (bin " + s.bin + ")") + "\n";
    if (s.reference) {
        out += "Reference station: its own harmonic constants, mean flow " +
               speedText(s.meanFlow, units, dataSpeedDecimals(units)) + " " + speedUnitName(units) +
               "\n";
    } else {
        const CurrentDifferences& d = s.differences;
        out += "Reference station: " + s.referenceId + "\n";
        out += "Differences: slack before flood " + differenceText(d.slackBeforeFlood) +
               ", maximum flood " + differenceText(d.floodTime) + ", slack before ebb " +
               differenceText(d.slackBeforeEbb) + ", maximum ebb " + differenceText(d.ebbTime) +
               "\n";
        out += "Speed ratios: flood " + ratioText(d.floodSpeedRatio) + ", ebb " +
               ratioText(d.ebbSpeedRatio) + "\n";
    }
    out += "Position: " + positionText(s.position) + "\n";
    out += distanceLines(distanceKm, near, "current station");
    // The unit is joined only to a known direction, so an unknown one reads plainly "unknown".
    const auto degrees = [](const std::optional<double>& d) {
        return d ? directionText(d) + "° true" : std::string("unknown");
    };
    out += "Flood direction: " + degrees(s.floodDirection) +
           ", ebb direction: " + degrees(s.ebbDirection) + "\n";
    out += timesLine(clock) + "\n";
    out += std::string("Speeds in ") + speedUnitName(units) + ", flood positive, ebb negative\n";
    return out;
}

Json currentStationJson(const CurrentStation& s, SpeedUnit units) {
    Json o;
    o["station_id"] = s.id;
    o["name"] = s.name;
    o["country_code"] = jsonTextOrNull(s.countryCode);
    o["kind"] = s.reference ? "reference" : "subordinate";
    // A bin that is not empty must begin with a number, since std::stoi throws otherwise.
    o["bin"] = s.bin.empty() ? Json(nullptr) : Json(std::stoi(s.bin));
    o["latitude"] = jsonNumber(degreesText(s.position.latitude));
    o["longitude"] = jsonNumber(degreesText(s.position.longitude));
    o["flood_direction"] = directionJson(s.floodDirection);
    o["ebb_direction"] = directionJson(s.ebbDirection);
    if (s.reference) {
        // One decimal more than the text head gives for the same mean flow.
        o["mean_flow"] = jsonNumber(speedText(s.meanFlow, units, dataSpeedDecimals(units) + 1));
        // Both kinds carry mean_flow and reference, with null in the one that does not apply; only
        // a subordinate station has the differences object.
        o["reference"] = nullptr;
    } else {
        const CurrentDifferences& d = s.differences;
        o["mean_flow"] = nullptr;
        o["reference"] = s.referenceId;
        o["differences"] = {{"slack_before_flood", d.slackBeforeFlood},
                            {"flood_time", d.floodTime},
                            {"slack_before_ebb", d.slackBeforeEbb},
                            {"ebb_time", d.ebbTime},
                            {"flood_speed_ratio", jsonNumber(fixedText(d.floodSpeedRatio, 2))},
                            {"ebb_speed_ratio", jsonNumber(fixedText(d.ebbSpeedRatio, 2))}};
    }
    return o;
}

Json currentHeadJson(const CurrentStation& s, std::optional<double> distanceKm,
                     const std::optional<GeoPosition>& near, const StationClock& clock,
                     SpeedUnit units) {
    // Starts from the catalogue's object and adds to it, so a field added there appears in reports
    // as well.
    Json o = currentStationJson(s, units);
    addDistanceJson(o, distanceKm, near);
    addClockJson(o, s.zoneName, clock);
    o["unit"] = speedUnitName(units);
    return o;
}

}  // namespace tw
