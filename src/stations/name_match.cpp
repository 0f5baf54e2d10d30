/*
 * Turns typed text and a station's own texts into folded word lists and ranks how well they agree.
 * placeQuery prepares the typed side once; matchStation then tries one station from the strictest
 * rank to the loosest and stops at the first that holds. matchingStations runs that over the
 * catalogue and sorts the hits. Both sides must pass through the same folding and placeWords, or
 * equal names would stop comparing equal. The hits point into the catalogue, which must outlive
 * them unchanged.
 */
#include "stations/name_match.h"

#include <algorithm>

#include "common/ascii_case.h"
#include "common/safe_text.h"
#include "stations/name_folding.h"
#include "stations/place_words.h"

namespace tw {

namespace {

bool beginsWord(const std::vector<std::string>& words, const std::string& typed) {
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return w.starts_with(typed); });
}

// Two typed words may rest on the same word of the name, and an empty typed list is true of any
// name, so callers turn away a query without words first.
bool allBeginWords(const std::vector<std::string>& words, const std::vector<std::string>& typed) {
    return std::all_of(typed.begin(), typed.end(),
                       [&](const std::string& t) { return beginsWord(words, t); });
}

// A field of the station besides its name, in the order its words are looked for.
struct NamedField {
    const char* field;
    // Points into the station given to otherFields, so a NamedField must not outlive that station.
    const std::string* text;
    std::vector<std::string> words;
};

// The order of the add calls decides which field is credited when several hold a word. These texts
// are UTF-8 and so fold as typed text does, unlike the record's name.
std::vector<NamedField> otherFields(const CatalogueStation& s) {
    std::vector<NamedField> fields;
    const auto add = [&fields](const char* field, const std::string& text) {
        if (!text.empty()) fields.push_back({field, &text, placeWords(foldedTypedText(text))});
    };
    for (const std::string& alias : s.place.aliases) add("alias", alias);
    for (const std::string& place : s.place.places) add("place", place);
    for (const std::string& city : s.place.cities) add("city", city);
    add("locality", s.place.locality);
    add("region", s.place.region);
    return fields;
}

// Where every word is found: the name first, else the first other field that has it.
std::optional<StationMatch> spreadMatch(const std::vector<std::string>& nameWords,
                                        const std::vector<NamedField>& fields,
                                        const std::vector<std::string>& typed) {
    // Flags rather than a list built on the way: each field is reported once and in field order,
    // whatever order the words were typed in.
    std::vector<bool> used(fields.size(), false);
    size_t inName = 0;
    for (const std::string& word : typed) {
        if (beginsWord(nameWords, word)) {
            ++inName;
            continue;
        }
        const auto holding = std::find_if(fields.begin(), fields.end(), [&](const NamedField& f) {
            return beginsWord(f.words, word);
        });
        // One word found nowhere rules the station out, however many others were found.
        if (holding == fields.end()) return std::nullopt;
        used[static_cast<size_t>(holding - fields.begin())] = true;
    }
    StationMatch match{MatchRank::OTHER_FIELDS, {}, inName};
    for (size_t i = 0; i < fields.size(); ++i)
        if (used[i]) match.fields.push_back({fields[i].field, *fields[i].text});
    return match;
}

// Whether the words are the query's, in any order; sorted only where their number agrees.
bool sameWords(const std::vector<std::string>& words, const std::vector<std::string>& sorted) {
    // Repeated words count: a name that holds a word twice does not equal a query that holds it
    // once. The second list must already be sorted.
    return words.size() == sorted.size() && sortedWords(words) == sorted;
}

StationMatch matchOf(MatchRank rank, std::string field, std::string text = {}) {
    return StationMatch{rank, {MatchedField{std::move(field), std::move(text)}}, 0};
}

}  // namespace

std::string matchField(const StationMatch& m) {
    std::string out;
    // A label already in the result is skipped, so an alias and two places give "alias+place". The
    // test is a substring search, so no label may be contained in another.
    for (const MatchedField& f : m.fields)
        if (out.find(f.field) == std::string::npos) out += (out.empty() ? "" : "+") + f.field;
    return out;
}

std::string matchDescription(const StationMatch& m) {
    std::string out;
    for (const MatchedField& f : m.fields)
        out += (out.empty() ? "" : ", ") + f.field + (f.text.empty() ? "" : " " + f.text);
    return out;
}

PlaceQuery placeQuery(std::string_view typed) {
    PlaceQuery q;
    // Kept whole beside the words because placeWords drops punctuation, which a reference may need
    // to compare equal. Text of punctuation alone has a folded form but no words.
    q.folded = foldedTypedText(typed);
    q.words = placeWords(q.folded);
    q.sorted = sortedWords(q.words);
    return q;
}

std::optional<MatchRank> matchName(std::string_view name, const PlaceQuery& q) {
    if (q.words.empty()) return std::nullopt;
    const std::vector<std::string> words = placeWords(foldedTypedText(name));
    if (sameWords(words, q.sorted)) return MatchRank::EXACT_NAME;
    if (allBeginWords(words, q.words)) return MatchRank::NAME_WORDS;
    return std::nullopt;
}

std::optional<StationMatch> matchStation(const CatalogueStation& s, const PlaceQuery& q,
                                         bool withReference) {
    // Worked out first but returned last, since every other rank is better; a query without words
    // can match in no other way.
    const std::optional<StationMatch> reference =
        withReference && !q.folded.empty() && lowerAscii(s.record.referenceStation) == q.folded
            ? std::optional(matchOf(MatchRank::REFERENCE, "reference",
                                    displayText(s.record.referenceStation)))
            : std::nullopt;
    if (q.words.empty()) return reference;
    // The record's name is still in code page 437, hence the other folding function.
    const std::vector<std::string> nameWords = placeWords(foldedStationName(s.record.name));
    if (sameWords(nameWords, q.sorted)) return matchOf(MatchRank::EXACT_NAME, "name");
    const std::vector<NamedField> fields = otherFields(s);
    // Aliases go before places because a whole alias ranks as EXACT_NAME, above EXACT_PLACE.
    for (const char* exact : {"alias", "place"})
        for (const NamedField& f : fields)
            if (f.field == std::string_view(exact) && sameWords(f.words, q.sorted))
                return matchOf(f.field == std::string_view("alias") ? MatchRank::EXACT_NAME
                                                                    : MatchRank::EXACT_PLACE,
                               f.field, *f.text);
    // Must come before spreadMatch, which would also accept a query held by the name alone, but at
    // the lower rank and with no field to show.
    if (allBeginWords(nameWords, q.words)) return matchOf(MatchRank::NAME_WORDS, "name");
    if (std::optional<StationMatch> spread = spreadMatch(nameWords, fields, q.words)) return spread;
    return reference;
}

std::vector<MatchedStation> matchingStations(const Catalogue& catalogue, const PlaceQuery& query,
                                             const std::string& countryCode, bool withReference) {
    std::vector<MatchedStation> found;
    for (const CatalogueStation& s : catalogue.stations) {
        if (!countryCode.empty() && s.place.countryCode != countryCode) continue;
        if (std::optional<StationMatch> m = matchStation(s, query, withReference))
            found.push_back({&s, std::move(*m)});
    }
    // Stable, so that equal hits stay in catalogue order. wordsInName is 0 outside spreadMatch, so
    // it only separates stations of rank OTHER_FIELDS: one word in the name goes before none.
    std::stable_sort(found.begin(), found.end(),
                     [](const MatchedStation& a, const MatchedStation& b) {
                         if (a.match.rank != b.match.rank) return a.match.rank < b.match.rank;
                         return a.match.wordsInName > b.match.wordsInName;
                     });
    return found;
}

}  // namespace tw
