#include "cli/current_options.h"

#include "common/safe_text.h"

namespace tw {

namespace {

std::string quotedValue(std::string_view text) {
    return "'" + safeText(text) + "'";
}

}  // namespace

Checked<NowUnits> checkNowUnits(std::string_view text) {
    if (const Checked<UnitsChoice> height = checkUnits(text); height.value)
        return {NowUnits{height.value, std::nullopt}, {}};
    if (const Checked<SpeedUnit> speed = checkSpeedUnits(text); speed.value)
        return {NowUnits{std::nullopt, speed.value}, {}};
    return {std::nullopt, "must be auto, ft or m, or at a current station kn, cm/s or m/s, not " +
                              quotedValue(text)};
}

std::string checkNowUnitsCombination(const NowOptions& o) {
    if (o.currents && o.unitsGiven && !o.speedUnits)
        return "--units ft and m are a tide station's; a current station's are kn, cm/s or m/s";
    if (o.currents && !o.datum.empty())
        return "--datum is a tide station's; a current station's speeds have no datum";
    if (!o.currents && o.speedUnits && o.station.stationId.empty())
        return std::string("--units ") + speedUnitName(*o.speedUnits) +
               " is a current station's: give --currents";
    return {};
}

Checked<OutputFormat> checkCurrentsFormat(std::string_view text) {
    if (text == "text") return {OutputFormat::TEXT, {}};
    if (text == "csv") return {OutputFormat::CSV, {}};
    if (text == "json") return {OutputFormat::JSON, {}};
    if (text == "ics") return {OutputFormat::ICS, {}};
    return {std::nullopt, "must be text, csv, json or ics, not " + quotedValue(text)};
}

std::string checkCurrentStationChoice(const StationChoice& s) {
    const bool all = s.subregionCode == "all" && s.stationSpec == "all";
    const int ways = all + !s.stationId.empty() + !s.name.empty() + s.near.has_value();
    if (ways != 1)
        return "name the current station one way: --station-id ID, --name TEXT, --near "
               "LAT,LON, or --all";
    if (s.withinKm && !s.near) return "--within goes with --near LAT,LON";
    return {};
}

std::string checkCurrentsCombination(const CurrentsOptions& o) {
    if (std::string error = checkCurrentStationChoice(o.station); !error.empty()) return error;
    if (o.days && o.end) return "give --days or --end, not both";
    if (o.hours && (o.days || o.end)) return "give --hours, --days or --end, not more than one";
    if (o.format == OutputFormat::ICS && o.speedsStepMinutes)
        return "--speeds has no calendar form; use text, csv or json";
    return {};
}

}  // namespace tw
