/*
 * Lets heights be given above a datum other than the station's chart datum. datumIndexFor loads
 * the index when a datum is asked for, heightDatum looks the name up for one station and works out
 * its offset in feet, and moveToDatum subtracts that offset from the events. At the chart datum
 * the offset is zero and the events stay untouched.
 */
#include "forecast/height_datum.h"

#include "common/number_text.h"
#include "common/request_failure.h"
#include "common/safe_text.h"
#include "stations/datum_names.h"

namespace tw {

namespace {

// The international foot, exactly: the index holds metres.
constexpr double METRES_PER_INTERNATIONAL_FOOT = 0.3048;

std::string stationWords(const CatalogueStation& s) {
    return "station " + s.label() + " (" + s.name + ")";
}

// "LAT, MLLW (chart), MSL, MHHW"
std::string datumList(const std::vector<StationDatum>& datums, const std::string& chart) {
    std::string out;
    for (const StationDatum& d : datums) {
        // The separator goes before each name but the first, so an empty list gives an empty
        // string.
        if (!out.empty()) out += ", ";
        out += safeText(d.name);
        // Names are compared through datumSpelling, as in the lookup, so the mark does not depend
        // on the two texts being identical.
        if (datumSpelling(d.name) == datumSpelling(chart)) out += " (chart)";
    }
    return out;
}

void move(PredictionEvent& e, double feet) {
    if (!e.feet) return;
    *e.feet -= feet;
    e.tenths.reset();
}

}  // namespace

std::optional<DatumIndex> datumIndexFor(const std::string& asked, const DataDirectory& data) {
    if (asked.empty()) return std::nullopt;
    DatumIndexRead read = readDatumIndex(data);
    // An index that is there but unreadable is reported as damaged data; one that is absent,
    // below, is a bad request.
    if (!read.error.empty()) failRequest(FailureKind::DAMAGED_DATA, read.error);
    if (!read.index)
        failRequest(FailureKind::BAD_REQUEST,
                    "--datum " + safeText(asked) + " reads " + DATUM_INDEX_FILE +
                        ", which the data directory " + safeText(data.root().string()) +
                        " lacks; without it heights are above each station's chart datum only");
    // The move is needed because a member of a local is not moved implicitly on return; without it
    // the whole index would be copied.
    return std::move(read.index);
}

HeightDatum heightDatum(const std::string& asked, const CatalogueStation& s,
                        const DatumIndex* index) {
    // Starts as the chart datum with no offset, which is also the answer when no datum is asked
    // for or no index is given.
    HeightDatum datum{s.datum, s.datum, 0.0, true};
    if (asked.empty() || !index) return datum;
    // A station without an id cannot be looked up and is treated like one the index does not list.
    const std::vector<StationDatum>* datums = s.id.empty() ? nullptr : index->find(s.id);
    if (!datums) {
        const std::string chart = s.datum.empty() ? "" : " (" + s.datum + ")";
        if (!s.isReference())
            failRequest(FailureKind::BAD_REQUEST,
                        stationWords(s) +
                            " is a subordinate station, and the data give it no datums of its "
                            "own (its reference station's are not the levels of its water): its "
                            "heights are above its chart datum" +
                            chart + " only");
        failRequest(FailureKind::BAD_REQUEST,
                    stationWords(s) + " has no datums in " + DATUM_INDEX_FILE +
                        ": its heights are above its chart datum" + chart + " only");
    }
    const StationDatum* found = nullptr;
    // The loop does not stop at a match, so if two entries share a spelling the last one counts.
    for (const StationDatum& d : *datums)
        if (datumSpelling(d.name) == datumSpelling(asked)) found = &d;
    if (!found)
        failRequest(FailureKind::BAD_REQUEST, stationWords(s) + " has no datum " + safeText(asked) +
                                                  "; its datums are " +
                                                  datumList(*datums, s.datum));
    // The index's own form of the name is kept, not the form the request used.
    datum.name = found->name;
    datum.chart = datumSpelling(found->name) == datumSpelling(s.datum);
    // Asking for the chart datum by name keeps the offset at exactly 0.0, whatever the index gives
    // for it. Otherwise metres become feet: 0.6096 / 0.3048 is 2 feet.
    if (!datum.chart)
        datum.feetAboveChart = found->metresAboveChart / METRES_PER_INTERNATIONAL_FOOT;
    return datum;
}

void moveToDatum(std::vector<PredictionEvent>& events, const HeightDatum& datum) {
    if (datum.chart) return;
    for (PredictionEvent& e : events) move(e, datum.feetAboveChart);
}

void moveToDatum(std::optional<PredictionEvent>& event, const HeightDatum& datum) {
    if (!datum.chart && event) move(*event, datum.feetAboveChart);
}

}  // namespace tw
