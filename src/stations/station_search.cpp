#include "stations/station_search.h"

#include <algorithm>

#include "common/request_failure.h"
#include "common/safe_text.h"
#include "stations/country_choice.h"

namespace tw {

namespace {

constexpr size_t DEFAULT_NEAR_LIMIT = 10;

// The stations of the query's subregion and country that its search matches, best first, each
// with how it matched; all of them, in catalogue order, without a search.
std::vector<ChosenStation> candidates(Catalogue catalogue, const StationQuery& q) {
    if (!q.subregionCode.empty())
        std::erase_if(catalogue.stations, [&](const CatalogueStation& s) {
            return s.subregionCode != q.subregionCode;
        });
    std::string countryCode = q.country.empty() ? "" : countryCodeOf(catalogue, q.country);
    std::vector<ChosenStation> rows;
    if (q.search.empty()) {
        for (CatalogueStation& s : catalogue.stations)
            if (countryCode.empty() || s.place.countryCode == countryCode)
                rows.push_back(ChosenStation{std::move(s), {}, {}, {}});
        return rows;
    }
    const NameInCountry split = nameInCountry(catalogue, q.search);
    if (split.countryCode && !countryCode.empty() && *split.countryCode != countryCode)
        failRequest(FailureKind::NO_SUCH_STATION, "\"" + safeText(q.search) +
                                                      "\" names another country than --country " +
                                                      safeText(q.country));
    if (split.countryCode) countryCode = *split.countryCode;
    for (MatchedStation& m : matchingStations(catalogue, placeQuery(split.name), countryCode, true))
        rows.push_back(ChosenStation{*m.station, {}, std::move(m.match), {}});
    return rows;
}

}  // namespace

Catalogue loadCatalogueFor(const DataDirectory& data, const ProgramTables& tables,
                           const StationQuery& query) {
    return loadCatalogue(data, tables, query.subregionCode);
}

std::vector<ChosenStation> findStations(Catalogue catalogue, const StationQuery& q) {
    std::vector<ChosenStation> rows = candidates(std::move(catalogue), q);
    if (q.near) {
        for (ChosenStation& c : rows) c.distanceKm = distanceKm(*q.near, c.station.position);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const ChosenStation& a, const ChosenStation& b) {
                             return *a.distanceKm < *b.distanceKm;
                         });
        const size_t limit = q.limit ? static_cast<size_t>(*q.limit) : DEFAULT_NEAR_LIMIT;
        if (rows.size() > limit) rows.resize(limit);
        if (q.withinKm && !rows.empty() && *rows.front().distanceKm > *q.withinKm)
            failNoneWithin(rows.front(), *q.near, *q.withinKm);
        std::erase_if(rows, [&](const ChosenStation& c) {
            return q.withinKm && *c.distanceKm > *q.withinKm;
        });
    } else if (q.limit && rows.size() > static_cast<size_t>(*q.limit)) {
        rows.resize(static_cast<size_t>(*q.limit));
    }
    if (rows.empty())
        failRequest(FailureKind::NO_SUCH_STATION,
                    q.search.empty() ? "no station listed"
                                     : "no station matches \"" + safeText(q.search) + "\"");
    return rows;
}

}  // namespace tw
