#include "cli/station_choice.h"

#include <algorithm>

#include "cli/exit_status.h"
#include "cli/name_folding.h"
#include "cli/report_text.h"

namespace tw {

namespace {

std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

constexpr size_t MAX_LISTED_CANDIDATES = 20;

[[noreturn]] void failAmbiguous(const std::string& what,
                                const std::vector<const CatalogueStation*>& candidates) {
    std::string message = std::to_string(candidates.size()) + " stations match " + what +
                          "; name one with --station-id ID or --subregion CODE --station SLOT:";
    for (size_t i = 0; i < candidates.size() && i < MAX_LISTED_CANDIDATES; ++i) {
        const CatalogueStation& s = *candidates[i];
        message += "\n  " + s.subregionCode + " " + std::to_string(s.slot) + "  " + s.name + "  " +
                   positionText(s.position) + (s.id.empty() ? "" : "  " + s.id);
    }
    if (candidates.size() > MAX_LISTED_CANDIDATES)
        message += "\n  ... and " + std::to_string(candidates.size() - MAX_LISTED_CANDIDATES) +
                   " more (tidewatch stations --search lists them all)";
    failUsage(message);
}

const CatalogueStation& byName(const Catalogue& catalogue, const std::string& typed) {
    const std::string query = foldedTypedText(typed);
    if (query.empty()) failUsage("--name needs a station name");
    std::vector<const CatalogueStation*> exact, containing;
    for (const CatalogueStation& s : catalogue.stations) {
        const std::string name = foldedStationName(s.record.name);
        if (name == query) exact.push_back(&s);
        if (name.find(query) != std::string::npos) containing.push_back(&s);
    }
    const std::string what = "the name \"" + safeText(typed) + "\"";
    // An exact name wins over names that only contain it.
    if (exact.size() == 1) return *exact.front();
    if (exact.size() > 1) failAmbiguous(what, exact);
    if (containing.size() == 1) return *containing.front();
    if (containing.size() > 1) failAmbiguous(what, containing);
    failUsage("no station is named like \"" + safeText(typed) +
              "\" (tidewatch stations --search TEXT lists names)");
}

const CatalogueStation& byId(const Catalogue& catalogue, const DataDirectory& data,
                             const std::string& typed) {
    if (!catalogue.indexed)
        failUsage("station ids come from STATIONS.csv, which " + safeText(data.root().string()) +
                  " does not hold; name the station with --subregion and --station");
    const std::string id = lowerAscii(typed);
    std::vector<const CatalogueStation*> bare;
    for (const CatalogueStation& s : catalogue.stations) {
        const std::string own = lowerAscii(s.id);
        if (own.empty()) continue;
        if (own == id) return s;
        const size_t slash = own.find('/');
        if (slash != std::string::npos && own.substr(slash + 1) == id) bare.push_back(&s);
    }
    if (bare.size() == 1) return *bare.front();
    if (bare.size() > 1) failAmbiguous("the id " + safeText(typed), bare);
    failUsage("no station has the id " + safeText(typed) +
              " (ids such as noaa/9414290 or 9414290: see tidewatch stations --format csv)");
}

}  // namespace

bool nameMatches(const CatalogueStation& station, const std::string& foldedQuery) {
    return foldedStationName(station.record.name).find(foldedQuery) != std::string::npos ||
           lowerAscii(station.record.referenceStation) == foldedQuery;
}

std::vector<ChosenStation> nearestStations(const Catalogue& catalogue, GeoPosition position,
                                           size_t limit) {
    std::vector<ChosenStation> all;
    for (const CatalogueStation& s : catalogue.stations)
        all.push_back(ChosenStation{s, distanceKm(position, s.position)});
    std::stable_sort(all.begin(), all.end(), [](const ChosenStation& a, const ChosenStation& b) {
        return *a.distanceKm < *b.distanceKm;
    });
    if (all.size() > limit) all.resize(limit);
    return all;
}

std::vector<ChosenStation> chooseStations(const DataDirectory& data, const ProgramTables& tables,
                                          const StationChoice& choice) {
    if (choice.subregionCode == "all") {
        Catalogue catalogue = loadCatalogue(data, tables);
        std::vector<ChosenStation> chosen;
        chosen.reserve(catalogue.stations.size());
        for (CatalogueStation& s : catalogue.stations)
            chosen.push_back(ChosenStation{std::move(s), {}});
        return chosen;
    }
    if (!choice.subregionCode.empty()) {
        const Catalogue catalogue = loadCatalogue(data, tables, choice.subregionCode);
        const StationSelection selection = selectStations(
            choice.stationSpec, static_cast<int>(catalogue.stations.size()), choice.subregionCode);
        if (!selection.error.empty()) failUsage(selection.error);
        std::vector<ChosenStation> chosen;
        chosen.reserve(selection.slots.size());
        for (int slot : selection.slots)
            chosen.push_back(ChosenStation{catalogue.stations[static_cast<size_t>(slot - 1)], {}});
        return chosen;
    }
    const Catalogue catalogue = loadCatalogue(data, tables);
    if (choice.near) return nearestStations(catalogue, *choice.near, 1);
    if (!choice.name.empty()) return {ChosenStation{byName(catalogue, choice.name), {}}};
    return {ChosenStation{byId(catalogue, data, choice.stationId), {}}};
}

}  // namespace tw
