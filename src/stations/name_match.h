#pragma once
// A station found by the names people type: words in any order, over the station's name, its
// aliases, the places whose gauge it is, the cities it serves, its locality and region, with
// case, accents, punctuation and the usual abbreviations aside (see place_words.h).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stations/station_catalogue.h"

namespace tw {

// Best first.
enum class MatchRank {
    EXACT_NAME,    // the name or an alias, word for word
    EXACT_PLACE,   // a place whose gauge the station is, word for word
    NAME_WORDS,    // every word begins a word of the name
    OTHER_FIELDS,  // every word begins a word of the name or of the other fields
    REFERENCE,     // the station's reference, exactly (the station list only)
};

struct MatchedField {
    std::string field;  // "name", "alias", "place", "city", "locality", "region", "reference"
    std::string text;   // what of it matched; empty for the name
};

struct StationMatch {
    MatchRank rank = MatchRank::NAME_WORDS;
    // Where the words are spread over the name and other fields, those others in the order
    // above.
    std::vector<MatchedField> fields;
    // How many of the words the name holds: within a rank, the more the better.
    size_t wordsInName = 0;
};

// "place", "locality+region".
std::string matchField(const StationMatch& match);
// "place Plymouth", "locality Portland, region ME", "name".
std::string matchDescription(const StationMatch& match);

struct PlaceQuery {
    std::vector<std::string> words;
    std::vector<std::string> sorted;  // the words in order, for the exact ranks
    std::string folded;               // the typed text folded whole, for the reference
};
PlaceQuery placeQuery(std::string_view typed);

// How a name alone matches, for stations that have only a name (the current stations):
// EXACT_NAME with the same words, NAME_WORDS where every word begins one of its words.
std::optional<MatchRank> matchName(std::string_view name, const PlaceQuery& query);

// How the station matches; nullopt when it does not. The reference is matched only when asked.
std::optional<StationMatch> matchStation(const CatalogueStation& station, const PlaceQuery& query,
                                         bool withReference);

struct MatchedStation {
    const CatalogueStation* station;
    StationMatch match;
};

// The stations that match, best first (by rank, then by the words their names hold) and in
// catalogue order among equals; only those of the country when a code is given.
std::vector<MatchedStation> matchingStations(const Catalogue& catalogue, const PlaceQuery& query,
                                             const std::string& countryCode, bool withReference);

}  // namespace tw
