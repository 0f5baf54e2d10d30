/*
 * Turns a request's choice of stations into the list of stations it means, or fails with a message
 * that tells the user how to choose better. loadCatalogueFor reads as little of the catalogue as
 * the choice allows, and chooseStations then follows the first kind of choice that is set:
 * subregion, position, name, ids, single id. Names go through the ranked search of name_match and
 * must single out one station; ids and slots must fit exactly. Failures leave through failRequest,
 * except that selectStations hands its error back as text for the caller to raise.
 */
#include "stations/station_choice.h"

#include <algorithm>

#include "common/number_text.h"
#include "common/request_failure.h"
#include "common/safe_text.h"
#include "stations/country_choice.h"
#include "stations/name_folding.h"
#include "stations/station_id_match.h"

namespace tw {

namespace {

constexpr size_t MAX_LISTED_CANDIDATES = 20;

// Being noreturn, it lets a function such as byId end on a failure without a return value.
[[noreturn]] void failNoStation(const std::string& message) {
    failRequest(FailureKind::NO_SUCH_STATION, message);
}

// Each line brings its own leading line break, so the caller can append it straight to the
// message. The match may be null, as it is for candidates found by id.
std::string candidateLine(const CatalogueStation& s, const StationMatch* match) {
    std::string line = "\n  " + s.subregionCode + " " + std::to_string(s.slot) + "  " + s.name +
                       "  " + positionText(s.position) + (s.id.empty() ? "" : "  " + s.id);
    if (!s.place.countryCode.empty()) line += "  " + s.place.countryCode;
    // What matched, where it is not the name.
    if (match && matchField(*match) != "name") line += "  (" + matchDescription(*match) + ")";
    return line;
}

// The matches, where given, run parallel to the candidates; without them the lines leave out what
// matched.
[[noreturn]] void failAmbiguous(const std::string& what,
                                const std::vector<const CatalogueStation*>& candidates,
                                const std::vector<const StationMatch*>& matches = {}) {
    std::string message = std::to_string(candidates.size()) + " stations match " + what +
                          "; name one with --station-id ID or --subregion CODE --station SLOT:";
    for (size_t i = 0; i < candidates.size() && i < MAX_LISTED_CANDIDATES; ++i)
        message += candidateLine(*candidates[i], i < matches.size() ? matches[i] : nullptr);
    // With 23 candidates, 20 are listed and the last line says "and 3 more".
    if (candidates.size() > MAX_LISTED_CANDIDATES)
        message += "\n  ... and " + std::to_string(candidates.size() - MAX_LISTED_CANDIDATES) +
                   " more (tidewatch stations --search lists them all)";
    failNoStation(message);
}

// The country a choice narrows to: --country, else a country after the name's last comma.
struct NamedCountry {
    std::string name;
    std::string countryCode;  // empty for every country
};

// The name that comes back is the one to search for, with a country split off its end; failure
// messages quote choice.name instead, as it was typed.
NamedCountry namedCountry(const Catalogue& catalogue, const StationChoice& choice) {
    NameInCountry split = nameInCountry(catalogue, choice.name);
    std::string code = split.countryCode.value_or("");
    if (!choice.country.empty()) {
        const std::string given = countryCodeOf(catalogue, choice.country);
        // "plymouth, gb" with --country us: no station is in both.
        if (!code.empty() && code != given)
            failNoStation("\"" + safeText(choice.name) +
                          "\" names another country than --country " + safeText(choice.country));
        code = given;
    }
    return {std::move(split.name), std::move(code)};
}

// The ranks that decide in turn: a rank that one station alone holds chooses it.
constexpr MatchRank DECIDING_RANKS[] = {MatchRank::EXACT_NAME, MatchRank::EXACT_PLACE,
                                        MatchRank::NAME_WORDS, MatchRank::OTHER_FIELDS};

// Built from the station's fields rather than its address, so the chosen station's list of others
// does not lean on the catalogue.
OtherMatch otherMatch(const MatchedStation& m) {
    const CatalogueStation& s = *m.station;
    return OtherMatch{s.subregionCode,     s.slot,     s.name, s.id,
                      s.place.countryCode, s.position, m.match};
}

// Chooses the station only when it alone holds the best rank reached. With one station at
// EXACT_NAME and five at NAME_WORDS, the first is chosen and the five become its others. With two
// at EXACT_NAME the choice fails, and the message lists all seven, best first.
ChosenStation byName(const Catalogue& catalogue, const StationChoice& choice) {
    const NamedCountry named = namedCountry(catalogue, choice);
    const PlaceQuery query = placeQuery(named.name);
    // Tests the folded text, not the words: a name of punctuation alone passes here, has no words,
    // and ends below as not found.
    if (query.folded.empty()) failRequest(FailureKind::BAD_REQUEST, "--name needs a station name");
    // False keeps references out, so the rank REFERENCE does not turn up in this search.
    const std::vector<MatchedStation> found =
        matchingStations(catalogue, query, named.countryCode, false);
    const std::string what = "the name \"" + safeText(choice.name) + "\"";
    if (found.empty())
        failNoStation("no station is named like \"" + safeText(choice.name) + "\"" +
                      (named.countryCode.empty() ? "" : " in " + named.countryCode) +
                      " (tidewatch stations --search TEXT lists names)");
    // Ranked best first: the first rank held decides.
    const MatchRank best = found.front().match.rank;
    // The hits are sorted by rank, so these are the first ones in the list, and the rest are
    // weaker matches.
    const size_t holding = static_cast<size_t>(
        std::count_if(found.begin(), found.end(),
                      [best](const MatchedStation& m) { return m.match.rank == best; }));
    if (holding > 1 || std::find(std::begin(DECIDING_RANKS), std::end(DECIDING_RANKS), best) ==
                           std::end(DECIDING_RANKS)) {
        std::vector<const CatalogueStation*> candidates;
        std::vector<const StationMatch*> matches;
        for (const MatchedStation& m : found) {
            candidates.push_back(m.station);
            matches.push_back(&m.match);
        }
        failAmbiguous(best == MatchRank::EXACT_NAME
                          ? what + " (" + std::to_string(holding) + " of that exact name)"
                          : what,
                      candidates, matches);
    }
    // The front hit is the only one of its rank here, so the loop starts at 1 and everything it
    // adds is of a lower rank.
    ChosenStation chosen{*found.front().station, {}, found.front().match, {}};
    for (size_t i = 1; i < found.size(); ++i) chosen.others.push_back(otherMatch(found[i]));
    return chosen;
}

// Returns a reference into the catalogue, so the catalogue must outlive its use.
const CatalogueStation& byId(const Catalogue& catalogue, const DataDirectory& data,
                             const std::string& typed) {
    // Without the index no station has an id, and a search would wrongly blame the id that was
    // typed.
    if (!catalogue.indexed)
        failNoStation("station ids come from STATIONS.csv, which " +
                      safeText(data.root().string()) +
                      " does not hold; name the station with --subregion and --station");
    if (typed.find_first_not_of(" \t") == std::string::npos)
        failRequest(FailureKind::BAD_REQUEST,
                    "--station-id needs a station id, such as noaa/9414290 or 9414290");
    // Compared in place: a server looks an id up for every request, among thousands.
    std::vector<const CatalogueStation*> bare;
    for (const CatalogueStation& s : catalogue.stations) {
        const IdMatch match = matchStationId(s.id, typed);
        // A whole match wins at once, even after bare matches were collected. Bare ones must wait
        // for the end of the loop, because a later station may match whole or make the bare id
        // ambiguous.
        if (match == IdMatch::WHOLE) return s;
        if (match == IdMatch::BARE) bare.push_back(&s);
    }
    if (bare.size() == 1) return *bare.front();
    if (bare.size() > 1) failAmbiguous("the id " + safeText(typed), bare);
    failNoStation("no station has the id " + safeText(typed) +
                  " (ids such as noaa/9414290 or 9414290: see tidewatch stations --format csv)");
}

}  // namespace

// Gives the nearest stations in order of distance, fewer than the limit when the catalogue is
// smaller and none when it is empty.
std::vector<ChosenStation> nearestStations(const Catalogue& catalogue, GeoPosition position,
                                           size_t limit) {
    // Distances first, the stations copied only for the few kept.
    std::vector<std::pair<double, size_t>> order;
    order.reserve(catalogue.stations.size());
    for (size_t i = 0; i < catalogue.stations.size(); ++i)
        order.emplace_back(distanceKm(position, catalogue.stations[i].position), i);
    // partial_sort needs its middle within the range, so the limit is cut to the number of
    // stations.
    const size_t kept = std::min(limit, order.size());
    // Pairs compare by distance and then by index, so stations equally far away come in catalogue
    // order. Only the first kept entries are sorted; the rest are left in no set order.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept),
                      order.end());
    std::vector<ChosenStation> nearest;
    nearest.reserve(kept);
    for (size_t i = 0; i < kept; ++i)
        nearest.push_back(
            ChosenStation{catalogue.stations[order[i].second], order[i].first, {}, {}});
    return nearest;
}

Catalogue loadCatalogueFor(const DataDirectory& data, const ProgramTables& tables,
                           const StationChoice& choice) {
    // Positions, names and ids may lead to any subregion, so those choices leave the code empty
    // and load everything, as "all" does.
    const bool oneSubregion = !choice.subregionCode.empty() && choice.subregionCode != "all";
    return loadCatalogue(data, tables, oneSubregion ? choice.subregionCode : std::string());
}

// The order of the branches is the precedence: once one applies, the later kinds of choice are not
// looked at.
std::vector<ChosenStation> chooseStations(const Catalogue& catalogue, const DataDirectory& data,
                                          const StationChoice& choice) {
    // Takes every station of the catalogue without reading stationSpec.
    if (choice.subregionCode == "all") {
        std::vector<ChosenStation> chosen;
        chosen.reserve(catalogue.stations.size());
        for (const CatalogueStation& s : catalogue.stations)
            chosen.push_back(ChosenStation{s, {}, {}, {}});
        return chosen;
    }
    if (!choice.subregionCode.empty()) {
        // The catalogue may hold more than this subregion, so its stations are gathered first.
        // Slot n is then entry n - 1, which relies on loadCatalogue adding a file's slots from 1
        // upward without gaps.
        std::vector<const CatalogueStation*> listed;
        for (const CatalogueStation& s : catalogue.stations)
            if (s.subregionCode == choice.subregionCode) listed.push_back(&s);
        const SlotSelection selection = selectStations(
            choice.stationSpec, static_cast<int>(listed.size()), choice.subregionCode);
        if (!selection.error.empty()) failNoStation(selection.error);
        std::vector<ChosenStation> chosen;
        chosen.reserve(selection.slots.size());
        // selectStations has checked each slot against the list's length, so the index is in
        // range.
        for (int slot : selection.slots)
            chosen.push_back(ChosenStation{*listed[static_cast<size_t>(slot - 1)], {}, {}, {}});
        return chosen;
    }
    if (choice.near) {
        std::vector<ChosenStation> nearest = nearestStations(catalogue, *choice.near, 1);
        // A station exactly at the limit is still accepted. An empty catalogue gives an empty list
        // here, not a failure.
        if (!nearest.empty() && choice.withinKm && *nearest.front().distanceKm > *choice.withinKm)
            failNoneWithin(nearest.front(), *choice.near, *choice.withinKm);
        return nearest;
    }
    if (!choice.name.empty()) return {byName(catalogue, choice)};
    if (!choice.stationIds.empty()) {
        std::vector<ChosenStation> chosen;
        chosen.reserve(choice.stationIds.size());
        // Stations come in the order of the ids, an id given twice yields its station twice, and
        // one id that fails ends the whole request.
        for (const std::string& id : choice.stationIds)
            chosen.push_back(ChosenStation{byId(catalogue, data, id), {}, {}, {}});
        return chosen;
    }
    // The last resort, also reached when nothing was chosen: byId then fails on the empty id.
    return {ChosenStation{byId(catalogue, data, choice.stationId), {}, {}, {}}};
}

std::vector<ChosenStation> chooseStations(const DataDirectory& data, const ProgramTables& tables,
                                          const StationChoice& choice) {
    // The catalogue is a temporary that ends with this statement, so a ChosenStation must hold
    // nothing that points into it.
    return chooseStations(loadCatalogueFor(data, tables, choice), data, choice);
}

// The nearest station must carry its distance, as those from nearestStations do; it is read here
// without a check.
void failNoneWithin(const ChosenStation& nearest, GeoPosition position, double withinKm) {
    const CatalogueStation& s = nearest.station;
    failNoStation("no station lies within " + fixedText(withinKm, 1) + " km of " +
                  positionText(position) + "; the nearest, " + s.name +
                  (s.id.empty() ? "" : " (" + s.id + ")") + ", is " +
                  fixedText(*nearest.distanceKm, 1) + " km away");
}

// Slots count from 1 and keep the order and repeats of the text: "3,1,3" gives 3, 1, 3. On an
// error the slots are empty, so callers test the error first.
SlotSelection selectStations(const std::string& stationSpec, int listLength,
                             const std::string& subregionCode) {
    SlotSelection selection;
    // Comes before "all", which would otherwise give an empty selection without an error.
    if (listLength == 0) {
        selection.error = "subregion " + subregionCode + " lists no station";
        return selection;
    }
    if (stationSpec == "all") {
        for (int slot = 1; slot <= listLength; ++slot) selection.slots.push_back(slot);
        return selection;
    }
    size_t from = 0;
    while (true) {
        const size_t comma = stationSpec.find(',', from);
        // For "3,12" the first pass takes "3" up to the comma at 1 and goes on from 2; the second
        // finds no comma, and npos as the length takes the rest, "12".
        const std::string item =
            stationSpec.substr(from, comma == std::string::npos ? comma : comma - from);
        const std::optional<int> slot = plainWholeNumber(item);
        // The upper bound matters beyond the message, since chooseStations uses the slot as an
        // index.
        if (!slot || *slot < 1 || *slot > listLength) {
            // Drops the slots accepted before the bad item, so a half-read list is not mistaken
            // for a selection.
            selection.slots.clear();
            selection.error = "unknown station '" + safeText(item) + "' in subregion " +
                              subregionCode + " (it lists stations 1 to " +
                              std::to_string(listLength) + ")";
            return selection;
        }
        selection.slots.push_back(*slot);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return selection;
}

}  // namespace tw
