#include "forecast/station_units.h"

#include <array>
#include <string_view>

#include "common/number_text.h"
#include "common/request_failure.h"

namespace tw {

namespace {

// The TICON gauges of US providers, by the provider's part at the end of the id: each has
// gauges in the United States only, whose heights US charts and tables give in feet.
constexpr std::array<std::string_view, 9> US_PROVIDERS = {
    "usgs",    // U.S. Geological Survey
    "crms",    // Louisiana's Coastwide Reference Monitoring System
    "cdwr",    // California Department of Water Resources
    "sfwmd",   // South Florida Water Management District
    "nwfwmd",  // Northwest Florida Water Management District
    "ncdem",   // North Carolina's gauges
    "hct",     // the gauges of Harris County, Texas
    "cm",      // California's creek and slough gauges
    "da_sat",  // the gauges of Astoria, Oregon
};

bool usProviderGauge(std::string_view id) {
    if (!id.starts_with("ticon/")) return false;
    const size_t dash = id.rfind('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view provider = id.substr(dash + 1);
    for (std::string_view us : US_PROVIDERS)
        if (provider == us) return true;
    return false;
}

}  // namespace

PredictUnits placeUnits(const CatalogueStation& station) {
    const std::string_view id = station.id;
    if (id.empty() || id.starts_with("noaa/") || usProviderGauge(id)) return PredictUnits::FEET;
    return PredictUnits::METRES;
}

PredictUnits unitsAt(UnitsChoice choice, const CatalogueStation& station) {
    switch (choice) {
        case UnitsChoice::FEET:
            return PredictUnits::FEET;
        case UnitsChoice::METRES:
            return PredictUnits::METRES;
        case UnitsChoice::AUTO:
            break;
    }
    return placeUnits(station);
}

void checkMarkUnit(const std::optional<MarkLevel>& mark, UnitsChoice choice,
                   const std::vector<ChosenStation>& chosen) {
    if (!mark || mark->unit || choice != UnitsChoice::AUTO || chosen.empty()) return;
    const PredictUnits first = placeUnits(chosen.front().station);
    for (const ChosenStation& c : chosen)
        if (placeUnits(c.station) != first) {
            std::string value = fixedText(mark->value, 2);
            while (value.back() == '0') value.pop_back();
            if (value.back() == '.') value.pop_back();
            failRequest(FailureKind::BAD_REQUEST,
                        "--mark " + value +
                            " has no unit, and the stations' heights are in ft and in m: give " +
                            value + "ft or " + value + "m, or --units ft|m");
        }
}

}  // namespace tw
