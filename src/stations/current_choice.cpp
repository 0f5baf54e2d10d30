/*
 * Picks current stations from the catalogue for two kinds of request. chooseCurrentStations
 * settles on the station to forecast, or on the whole catalogue, and fails rather than guess
 * between several; findCurrentStations lists those that fit a search. Both rank by distance
 * through nearest and report an empty outcome by throwing, so a list they return holds at least
 * one station, except when the whole catalogue is asked for and is empty.
 */
#include "stations/current_choice.h"

#include <algorithm>

#include "common/number_text.h"
#include "common/request_failure.h"
#include "common/safe_text.h"
#include "stations/name_match.h"
#include "stations/station_id_match.h"

namespace tw {

namespace {

constexpr size_t MAX_LISTED_CANDIDATES = 20;
constexpr size_t DEFAULT_NEAR_LIMIT = 10;

[[noreturn]] void failNoStation(const std::string& message) {
    failRequest(FailureKind::NO_SUCH_STATION, message);
}

// At most 20 candidates are listed: 23 matches give 20 lines and "... and 3 more".
[[noreturn]] void failAmbiguous(const std::string& what,
                                const std::vector<const CurrentStation*>& candidates) {
    std::string message = std::to_string(candidates.size()) + " current stations match " + what +
                          "; name one with --station-id ID:";
    for (size_t i = 0; i < candidates.size() && i < MAX_LISTED_CANDIDATES; ++i) {
        const CurrentStation& s = *candidates[i];
        message += "\n  " + s.id + "  " + s.name + "  " + positionText(s.position);
    }
    if (candidates.size() > MAX_LISTED_CANDIDATES)
        message += "\n  ... and " + std::to_string(candidates.size() - MAX_LISTED_CANDIDATES) +
                   " more (tidewatch stations --currents --search lists them all)";
    failNoStation(message);
}

// An exact name beats names that merely match, so a station can be chosen even if its name is part
// of longer ones. Only without an exact match does a single looser one count; several at the level
// that decides are an error listing them.
const CurrentStation& byName(const CurrentCatalogue& catalogue, const std::string& typed) {
    const PlaceQuery query = placeQuery(typed);
    if (query.words.empty()) failRequest(FailureKind::BAD_REQUEST, "--name needs a station name");
    std::vector<const CurrentStation*> exact, containing;
    for (const CurrentStation& s : catalogue.stations) {
        const std::optional<MatchRank> rank = matchName(s.name, query);
        if (!rank) continue;
        if (*rank == MatchRank::EXACT_NAME) exact.push_back(&s);
        // Exact matches are added here too, but this list is read only when there are none.
        containing.push_back(&s);
    }
    const std::string what = "the name \"" + safeText(typed) + "\"";
    if (exact.size() == 1) return *exact.front();
    if (exact.size() > 1) failAmbiguous(what, exact);
    if (containing.size() == 1) return *containing.front();
    if (containing.size() > 1) failAmbiguous(what, containing);
    failNoStation("no current station is named like \"" + safeText(typed) +
                  "\" (tidewatch stations --currents --search TEXT lists names)");
}

std::vector<ChosenCurrent> nearest(const CurrentCatalogue& catalogue, GeoPosition position,
                                   size_t limit) {
    std::vector<ChosenCurrent> all;
    all.reserve(catalogue.stations.size());
    for (const CurrentStation& s : catalogue.stations)
        all.push_back(ChosenCurrent{s, distanceKm(position, s.position)});
    // Distances were filled in just above, so they can be read unchecked. The stable sort keeps
    // stations at equal distance in catalogue order, which makes the choice repeatable.
    std::stable_sort(all.begin(), all.end(), [](const ChosenCurrent& a, const ChosenCurrent& b) {
        return *a.distanceKm < *b.distanceKm;
    });
    if (all.size() > limit) all.resize(limit);
    return all;
}

// Expects the nearest station with its distance set, as nearest returns it.
[[noreturn]] void failNoneWithin(const ChosenCurrent& nearest, GeoPosition position,
                                 double withinKm) {
    failNoStation("no current station lies within " + fixedText(withinKm, 1) + " km of " +
                  positionText(position) + "; the nearest, " + nearest.station.name + " (" +
                  nearest.station.id + "), is " + fixedText(*nearest.distanceKm, 1) + " km away");
}

}  // namespace

// A whole id wins at once, even after bare matches. A bare id counts only if it fits a single
// station: if two share it, the result is null, just as for an unknown id. The pointer leads into
// the catalogue and is good only as long as its stations stay in place.
const CurrentStation* findCurrentStation(const CurrentCatalogue& catalogue, const std::string& id) {
    const CurrentStation* bare = nullptr;
    size_t bareCount = 0;
    for (const CurrentStation& s : catalogue.stations) {
        const IdMatch match = matchStationId(s.id, id);
        if (match == IdMatch::WHOLE) return &s;
        if (match == IdMatch::BARE) {
            bare = &s;
            ++bareCount;
        }
    }
    return bareCount == 1 ? bare : nullptr;
}

std::vector<ChosenCurrent> chooseCurrentStations(const CurrentCatalogue& catalogue,
                                                 const StationChoice& choice) {
    // The ways to choose are tried in a fixed order: everything, position, name, id. A position
    // therefore overrides a name given with it. Only the choice by position fills in a distance.
    if (choice.subregionCode == "all" && choice.stationSpec == "all") {
        std::vector<ChosenCurrent> all;
        all.reserve(catalogue.stations.size());
        for (const CurrentStation& s : catalogue.stations) all.push_back(ChosenCurrent{s, {}});
        return all;
    }
    if (choice.near) {
        std::vector<ChosenCurrent> chosen = nearest(catalogue, *choice.near, 1);
        if (chosen.empty()) failNoStation("no current station listed");
        // The nearest station is found first and the radius checked afterwards, so that the
        // failure can say how far away it is. A station exactly at the radius is accepted.
        if (choice.withinKm && *chosen.front().distanceKm > *choice.withinKm)
            failNoneWithin(chosen.front(), *choice.near, *choice.withinKm);
        return chosen;
    }
    if (!choice.name.empty()) return {ChosenCurrent{byName(catalogue, choice.name), {}}};
    // Also true for an empty id, so a request that names no station in any way ends here.
    if (choice.stationId.find_first_not_of(" \t") == std::string::npos)
        failRequest(FailureKind::BAD_REQUEST,
                    "--station-id needs a station id, such as noaa/SFB1202 or SFB1202");
    if (const CurrentStation* s = findCurrentStation(catalogue, choice.stationId))
        return {ChosenCurrent{*s, {}}};
    failNoStation("no current station has the id " + safeText(choice.stationId) +
                  " (ids such as noaa/SFB1202 or SFB1202: see tidewatch stations --currents)");
}

std::vector<ChosenCurrent> findCurrentStations(const CurrentCatalogue& catalogue,
                                               const StationQuery& q) {
    const PlaceQuery query = placeQuery(q.search);
    const auto matches = [&](const CurrentStation& s) {
        // An empty search accepts every station without looking at its name.
        return q.search.empty() || matchName(s.name, query).has_value();
    };
    std::vector<ChosenCurrent> rows;
    if (q.near) {
        // The full list is taken, not the first few: the search filter runs next, and an early cut
        // could drop matching stations that lie farther out.
        rows = nearest(catalogue, *q.near, catalogue.stations.size());
        std::erase_if(rows, [&](const ChosenCurrent& c) { return !matches(c.station); });
        // Removing rows kept their order, so the front is the nearest station that matches the
        // search. If it is too far, so are the rest; if not, the next step leaves at least that
        // one.
        if (q.withinKm && !rows.empty() && *rows.front().distanceKm > *q.withinKm)
            failNoneWithin(rows.front(), *q.near, *q.withinKm);
        std::erase_if(rows, [&](const ChosenCurrent& c) {
            return q.withinKm && *c.distanceKm > *q.withinKm;
        });
        // The limit comes last, so it counts only stations that match and lie within the radius.
        // The default of 10 applies to searches by position alone; the other branch lists
        // everything unless a limit is given.
        const size_t limit = q.limit ? static_cast<size_t>(*q.limit) : DEFAULT_NEAR_LIMIT;
        if (rows.size() > limit) rows.resize(limit);
    } else {
        for (const CurrentStation& s : catalogue.stations)
            if (matches(s)) rows.push_back(ChosenCurrent{s, {}});
        if (q.limit && rows.size() > static_cast<size_t>(*q.limit))
            rows.resize(static_cast<size_t>(*q.limit));
    }
    if (rows.empty())
        failNoStation(q.search.empty()
                          ? "no current station listed"
                          : "no current station matches \"" + safeText(q.search) + "\"");
    return rows;
}

}  // namespace tw
