#include "stations/station_search.h"

#include "common/request_failure.h"
#include "common/safe_text.h"
#include "stations/name_folding.h"

namespace tw {

namespace {

constexpr size_t DEFAULT_NEAR_LIMIT = 10;

}  // namespace

Catalogue loadCatalogueFor(const DataDirectory& data, const ProgramTables& tables,
                           const StationQuery& query) {
    return loadCatalogue(data, tables, query.subregionCode);
}

std::vector<ChosenStation> findStations(Catalogue catalogue, const StationQuery& q) {
    if (!q.subregionCode.empty())
        std::erase_if(catalogue.stations, [&](const CatalogueStation& s) {
            return s.subregionCode != q.subregionCode;
        });
    if (!q.search.empty()) {
        const std::string folded = foldedTypedText(q.search);
        std::erase_if(catalogue.stations,
                      [&](const CatalogueStation& s) { return !nameMatches(s, folded); });
    }
    std::vector<ChosenStation> rows;
    if (q.near) {
        rows = nearestStations(catalogue, *q.near,
                               q.limit ? static_cast<size_t>(*q.limit) : DEFAULT_NEAR_LIMIT);
        if (q.withinKm && !rows.empty() && *rows.front().distanceKm > *q.withinKm)
            failNoneWithin(rows.front(), *q.near, *q.withinKm);
        std::erase_if(rows, [&](const ChosenStation& c) {
            return q.withinKm && *c.distanceKm > *q.withinKm;
        });
    } else {
        for (CatalogueStation& s : catalogue.stations)
            rows.push_back(ChosenStation{std::move(s), {}});
        if (q.limit && rows.size() > static_cast<size_t>(*q.limit))
            rows.resize(static_cast<size_t>(*q.limit));
    }
    if (rows.empty())
        failRequest(FailureKind::NO_SUCH_STATION,
                    q.search.empty() ? "no station listed"
                                     : "no station matches \"" + safeText(q.search) + "\"");
    return rows;
}

}  // namespace tw
