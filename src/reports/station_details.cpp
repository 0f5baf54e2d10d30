/*
 * Writes one station as JSON for programs: the fields of the station list, plus a "sheet" object
 * with its reference station, its differences for high and low water, and a note.
 */
#include "reports/station_details.h"

#include "common/number_text.h"
#include "common/safe_text.h"
#include "reports/json_station.h"
#include "reports/station_list_report.h"

namespace tw {

namespace {

// The time difference in minutes, the height ratio and difference (feet): null where the file
// leaves them unknown, as the sheet's dashes say.
Json waterDifferences(int16_t hours, int16_t minutes, int16_t ratio, int16_t difference) {
    Json o;
    // The minutes alone decide whether the time is known.
    o["time_minutes"] =
        minutes == UNKNOWN_VALUE ? Json(nullptr) : Json(timeOffsetMinutes(hours, minutes));
    // The height difference decides for the ratio too, so both are null together. Stored as whole
    // numbers, a ratio of 95 becomes 0.95 and a difference of -12 becomes -1.2 feet.
    const bool heightKnown = difference != UNKNOWN_VALUE;
    o["height_ratio"] = heightKnown ? jsonNumber(fixedText(ratio / 100.0, 2)) : Json(nullptr);
    o["height_difference_ft"] =
        heightKnown ? jsonNumber(fixedText(difference / 10.0, 1)) : Json(nullptr);
    return o;
}

}  // namespace

std::string writeStationDetailsJson(const CatalogueStation& s,
                                    const std::optional<std::string>& note) {
    const SubstationRecord& r = s.record;
    Json o = stationListJson(s);
    o["sheet"] = {
        {"reference", displayText(r.referenceStation)},
        {"high_water", waterDifferences(r.highWaterTimeHours, r.highWaterTimeMinutes,
                                        r.highWaterHeightRatio, r.highWaterHeightDifference)},
        {"low_water", waterDifferences(r.lowWaterTimeHours, r.lowWaterTimeMinutes,
                                       r.lowWaterHeightRatio, r.lowWaterHeightDifference)},
        {"note", note ? Json(displayText(*note)) : Json(nullptr)},
    };
    // With the replace handler, invalid UTF-8 becomes a replacement character instead of making
    // dump throw.
    return o.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tw
