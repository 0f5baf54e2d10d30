/*
 * Builds the opening of a station report in two forms from the same inputs: lines of text, and
 * members of a json object. stationHeadText joins the lines in a fixed order, while
 * stationHeadJson starts from the object of stationJson and has the add functions put in distance
 * and clock. Heights come in as feet and are converted only on output, by heightInUnit, so the
 * unit named beside a number must be the one passed to it. No state is kept between calls.
 */
#include "reports/station_head.h"

#include "common/number_text.h"
#include "common/safe_text.h"

namespace tw {

namespace {

// The international foot, exactly.
constexpr double METRES_PER_INTERNATIONAL_FOOT = 0.3048;

// "MLLW (chart datum)", "MSL, 3.12 ft above the chart datum MLLW"
std::string datumText(PredictUnits units, const HeightDatum& datum) {
    if (datum.name.empty()) return "not given in the station index";
    // The chart datum has no offset to tell. Another datum is given with its height above the
    // chart's: 3.12 feet reads "3.12" in feet and "0.95" in metres.
    if (datum.chart) return datum.name + " (chart datum)";
    return datum.name + ", " + heightInUnit(datum.feetAboveChart, units) + " " + unitName(units) +
           " above the chart datum " + datum.chartName;
}

// "Country: United Kingdom (GB)"; nothing where the index has no country.
std::string countryLine(const CatalogueStation& s) {
    const StationPlace& p = s.place;
    // The code decides whether there is a line: a country's name without a code gives nothing, a
    // code without a name stands alone.
    if (p.countryCode.empty()) return {};
    return "Country: " +
           (p.country.empty() ? p.countryCode : p.country + " (" + p.countryCode + ")") + "\n";
}

}  // namespace

std::string timesLine(const StationClock& clock) {
    switch (clock.scale()) {
        case TimeScale::LOCAL:
            return "Times: local time in " + clock.zoneName();
        case TimeScale::STANDARD:
            return "Times: the station's standard time, " + clock.zoneName();
        case TimeScale::UTC:
            break;
    }
    // UTC leaves the switch by its break and is answered here, so the function has a return on
    // every path.
    return "Times: UTC";
}

// Both values are needed; with either missing the result is empty, so a caller can append it
// without a test. Each line it does return carries its own line end.
std::string distanceLines(std::optional<double> distanceKm, const std::optional<GeoPosition>& near,
                          const std::string& what) {
    std::string out;
    if (distanceKm && near) {
        out += "Distance: " + fixedText(*distanceKm, 1) + " km (" +
               fixedText(*distanceKm / KM_PER_NAUTICAL_MILE, 1) + " nm) from " +
               positionText(*near) + "\n";
        // The unrounded distance is compared, and a station exactly at the limit gets no note.
        if (*distanceKm > FAR_FROM_POSITION_KM)
            out += "Note: no " + what + " lies within " + fixedText(FAR_FROM_POSITION_KM, 0) +
                   " km of that position; this is the nearest\n";
    }
    return out;
}

void addDistanceJson(Json& o, std::optional<double> distanceKm,
                     const std::optional<GeoPosition>& near) {
    // Without a distance the member is left out altogether, not set to null.
    if (!distanceKm || !near) return;
    o["distance"] = distanceJson(*distanceKm);
    // This must follow the assignment above, which replaces the whole value and would drop "from".
    // Five decimals of a degree are about a metre of latitude.
    o["distance"]["from"] = {{"latitude", jsonNumber(fixedText(near->latitude, 5))},
                             {"longitude", jsonNumber(fixedText(near->longitude, 5))}};
}

// tz is the text the caller hands in and time_zone is the clock's own name for the zone it uses,
// so a reader can tell the two apart.
void addClockJson(Json& o, const std::string& tz, const StationClock& clock) {
    o["tz"] = jsonTextOrNull(tz);
    o["time_scale"] = timeScaleName(clock.scale());
    o["time_zone"] = clock.zoneName();
    o["standard_offset"] = offsetText(clock.standardOffset());
}

// Any unit but metres keeps the feet as they are. Ten feet give 3.048 metres, so "3.05" at two
// decimals.
std::string heightInUnit(double feet, PredictUnits units, int decimals) {
    return fixedText(feet * (units == PredictUnits::METRES ? METRES_PER_INTERNATIONAL_FOOT : 1.0),
                     decimals);
}

std::string stationHeadText(const CatalogueStation& s, std::optional<double> distanceKm,
                            const std::optional<GeoPosition>& near, const StationClock& clock,
                            PredictUnits units, const HeightDatum& datum) {
    std::string out = "Station " + std::to_string(s.slot) + ": " + s.name + "\n";
    out += "Subregion " + s.subregionCode + ": " + s.subregionName + "\n";
    out += countryLine(s);
    out += "Reference station: " + displayText(s.record.referenceStation) + "\n";
    if (!s.id.empty()) out += "Station id: " + s.id + "\n";
    out += "Position: " + positionText(s.position) + "\n";
    out += distanceLines(distanceKm, near);
    // timesLine returns no line end, unlike countryLine and distanceLines, so it is added here.
    out += timesLine(clock) + "\n";
    out += "Datum: " + datumText(units, datum) + "; heights in " + unitName(units) + "\n";
    return out;
}

Json stationHeadJson(const CatalogueStation& s, std::optional<double> distanceKm,
                     const std::optional<GeoPosition>& near, const StationClock& clock,
                     PredictUnits units, const HeightDatum& datum) {
    Json o = stationJson(s);
    addDistanceJson(o, distanceKm, near);
    addClockJson(o, s.zoneName, clock);
    o["datum"] = jsonTextOrNull(datum.name);
    o["chart_datum"] = jsonTextOrNull(datum.chartName);
    // The number is made from the same rounded text that the head in text shows, so both forms
    // agree to the last digit.
    o["datum_above_chart"] = jsonNumber(heightInUnit(datum.feetAboveChart, units));
    o["unit"] = unitName(units);
    return o;
}

}  // namespace tw
