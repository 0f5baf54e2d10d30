/*
 * Turns a typed country into the code the catalogue uses, by searching the stations themselves, so
 * a country without stations is unknown here. countryNamed does the search; countryCodeOf turns a
 * miss into a failed request, while nameInCountry takes it to mean that the comma belongs to the
 * station's name.
 */
#include "stations/country_choice.h"

#include "common/ascii_case.h"
#include "common/request_failure.h"
#include "common/safe_text.h"
#include "stations/name_folding.h"
#include "stations/place_words.h"

namespace tw {

namespace {}  // namespace

std::optional<std::string> countryNamed(const Catalogue& catalogue, std::string_view typed) {
    const std::string folded = foldedTypedText(typed);
    const std::vector<std::string> words = placeWords(folded);
    // Without this, a text with no words would equal the empty word list of a station whose
    // country has no name.
    if (words.empty()) return std::nullopt;
    // Read before the abbreviations, which would make Portugal's PT a point. UK is the code
    // ISO 3166 reserves for the United Kingdom beside GB, and the one people type.
    std::string code = upperAscii(folded);
    if (code == "UK") code = "GB";
    for (const CatalogueStation& s : catalogue.stations) {
        const StationPlace& p = s.place;
        // Skipping stations without a code means that a returned code is never empty.
        if (p.countryCode.empty()) continue;
        if (p.countryCode == code || placeWords(foldedTypedText(p.country)) == words)
            return p.countryCode;
    }
    return std::nullopt;
}

std::string countryCodeOf(const Catalogue& catalogue, std::string_view typed) {
    if (std::optional<std::string> code = countryNamed(catalogue, typed)) return *code;
    failRequest(FailureKind::BAD_REQUEST,
                "--country: no station lies in a country '" + safeText(typed) +
                    "' (a code such as GB or a name such as United Kingdom)");
}

NameInCountry nameInCountry(const Catalogue& catalogue, const std::string& typed) {
    // Only the last comma is tried, so earlier ones stay in the name.
    const size_t comma = typed.rfind(',');
    if (comma == std::string::npos) return {typed, std::nullopt};
    const std::optional<std::string> code =
        countryNamed(catalogue, std::string_view(typed).substr(comma + 1));
    if (!code) return {typed, std::nullopt};
    return {typed.substr(0, comma), code};
}

}  // namespace tw
