// Stations found by the names people type: words and abbreviations, ranks, the fields that
// matched, and a country after the last comma.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/request_failure.h"
#include "stations/country_choice.h"
#include "stations/name_folding.h"
#include "stations/name_match.h"
#include "stations/place_words.h"
#include "stations/station_choice.h"

namespace tw {
namespace {

using Words = std::vector<std::string>;

TEST(PlaceWords, AbbreviationsPunctuationAndHyphensAside) {
    // A hyphen or a bracket parts two words, while an apostrophe vanishes and joins what it stood
    // between: "d'Or" is "dor", not "d" and "or". St, Ste, Sainte and Sankt all become "saint",
    // and the British "Harbour" becomes "harbor", so either spelling finds the other. Text of
    // punctuation alone gives no words.
    const struct {
        const char* typed;
        Words words;
    } cases[] = {
        {"St Malo", {"saint", "malo"}},
        {"Saint-Malo", {"saint", "malo"}},
        {"ST. MALO", {"saint", "malo"}},
        {"Ste-Anne", {"saint", "anne"}},
        {"Sainte Anne", {"saint", "anne"}},
        {"Sankt Peter-Ording", {"saint", "peter", "ording"}},
        {"Pt. Reyes", {"point", "reyes"}},
        {"Mt Sinai Hbr", {"mount", "sinai", "harbor"}},
        {"Mount Sinai Harbour", {"mount", "sinai", "harbor"}},
        {"Ft Pulaski", {"fort", "pulaski"}},
        {"Fire Is", {"fire", "island"}},
        {"Bras d'Or", {"bras", "dor"}},
        {"Martha\u2019s Vineyard", {"marthas", "vineyard"}},           // a typographic apostrophe
        {"Juan de Fuca \u2013 East", {"juan", "de", "fuca", "east"}},  // an en dash
        {"San Francisco (Golden Gate)", {"san", "francisco", "golden", "gate"}},
        {"Ny-A\u030Alesund", {"ny", "alesund"}},  // decomposed, as macOS sends it
        {"Glückstadt", {"gluckstadt"}},
        {"---", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(placeWords(foldedTypedText(c.typed)), c.words) << c.typed;
    // Station files' names, in code page 437 (0x8F is Å), fold to the same words.
    EXPECT_EQ(placeWords(foldedStationName("Ny-\x8Flesund")), (Words{"ny", "alesund"}));
    EXPECT_EQ(placeWords(foldedStationName("St. Marks River")), (Words{"saint", "marks", "river"}));
}

// Makes a station with a predictable id and reference: code 14 and slot 7 give "test/14-7" and
// "REF14". No position is set, which is why the messages further down show 0.0000 N, 0.0000 E.
CatalogueStation station(const std::string& code, int slot, const std::string& name,
                         StationPlace place) {
    CatalogueStation s;
    s.subregionCode = code;
    s.slot = slot;
    s.record.name = name;
    s.record.referenceStation = "REF" + code;
    s.name = name;
    s.id = "test/" + code + "-" + std::to_string(slot);
    s.place = std::move(place);
    return s;
}

// Fills the country, region and locality and leaves the three lists empty; places() adds aliases,
// places or cities to the stations that need them.
StationPlace in(const char* code, const char* country, const char* region = "",
                const char* locality = "") {
    return StationPlace{code, country, region, locality, {}, {}, {}};
}

// A small catalogue whose stations hold each kind of match once.
Catalogue places() {
    Catalogue c;
    c.indexed = true;
    // Plymouth stands in four stations in four ways: as the whole name, as part of a longer name,
    // as a locality, and here as a listed place of a gauge called Devonport. The two Portlands
    // have the same name in two countries, for the cases that must be refused. The rows are not in
    // order of their codes, so a result that sorted by code would show.
    StationPlace devonport = in("GB", "United Kingdom", "England", "Torpoint");
    devonport.places = {"Plymouth"};
    StationPlace seattle = in("US", "United States", "WA", "Downtown");
    seattle.aliases = {"madison st", "seattle madison street"};
    StationPlace budd = in("US", "United States", "WA", "Tumwater");
    budd.cities = {"Olympia"};
    c.stations = {
        station("13", 53, "Saint Malo", in("FR", "France", "Brittany", "Saint-Malo")),
        station("14", 7, "Devonport", devonport),
        station("24", 123, "Plymouth", in("US", "United States", "MA", "Plymouth")),
        station("24", 124, "Plymouth Rock Light", in("US", "United States", "MA", "Kingston")),
        station("28", 73, "Roanoke R. at Nc 45", in("US", "United States", "NC", "Plymouth")),
        station("45", 178, "Seattle", seattle),
        station("45", 32, "Budd Inlet", budd),
        station("22", 78, "Peace Bridge, downstream", in("CA", "Canada", "Ontario", "Fort Erie")),
        station("58", 120, "Portland", in("AU", "Australia", "Victoria", "Portland")),
        station("23", 88, "Portland", in("US", "United States", "ME", "Portland")),
        station("16", 299, "\x8Flesund", in("NO", "Norway", "More og Romsdal", "Alesund")),
    };
    return c;
}

// What a test compares of a match: which station, how good, and which field gave it. A right
// station found for the wrong reason therefore fails.
struct Found {
    std::string label;
    MatchRank rank;
    std::string matched;

    bool operator==(const Found&) const = default;
};

// Keeps the order in which matchingStations returns its results, so the comparisons below check
// the ranking as well as the set of stations.
std::vector<Found> found(const Catalogue& c, const std::string& typed,
                         const std::string& country = {}) {
    std::vector<Found> out;
    for (const MatchedStation& m : matchingStations(c, placeQuery(typed), country, true))
        out.push_back({m.station->label(), m.match.rank, matchDescription(m.match)});
    return out;
}

// Lets GoogleTest print a match in words when a comparison fails. It has to be in the same
// namespace as Found to be picked up.
std::ostream& operator<<(std::ostream& os, const Found& f) {
    return os << f.label << " " << static_cast<int>(f.rank) << " " << f.matched;
}

TEST(NameMatch, RanksExactThenPlacesThenNameWordsThenOtherFields) {
    const Catalogue c = places();
    using R = MatchRank;
    // Each list is in the expected order. "plymouth" goes down through the name, the listed place,
    // the longer name and the locality. The two Portlands tie and stay in catalogue order, 58
    // before 23. In "plymouth devon" the second word is the start of Devonport and the first is
    // its place, so the words may be found in different fields, at the rank of OTHER_FIELDS.
    // "refw" shows that the start of a reference does not make up for a letter that does not fit.
    const struct {
        const char* typed;
        std::vector<Found> stations;
    } cases[] = {
        {"plymouth",
         {{"24/123", R::EXACT_NAME, "name"},
          {"14/7", R::EXACT_PLACE, "place Plymouth"},
          {"24/124", R::NAME_WORDS, "name"},
          {"28/73", R::OTHER_FIELDS, "locality Plymouth"}}},
        {"st malo", {{"13/53", R::EXACT_NAME, "name"}}},
        {"MALO SAINT", {{"13/53", R::EXACT_NAME, "name"}}},  // words in any order
        {"madison street seattle", {{"45/178", R::EXACT_NAME, "alias seattle madison street"}}},
        {"olympia", {{"45/32", R::OTHER_FIELDS, "city Olympia"}}},
        {"alesund", {{"16/299", R::EXACT_NAME, "name"}}},
        {"portland", {{"58/120", R::EXACT_NAME, "name"}, {"23/88", R::EXACT_NAME, "name"}}},
        // A word of the name and one of the region: more of the name first.
        {"portl me", {{"23/88", R::OTHER_FIELDS, "region ME"}}},
        {"brittany", {{"13/53", R::OTHER_FIELDS, "region Brittany"}}},
        {"refw", {}},
        {"ref14", {{"14/7", R::REFERENCE, "reference REF14"}}},
        {"plymouth cornwall", {}},  // every word must be found
        {"plymouth devon", {{"14/7", R::OTHER_FIELDS, "place Plymouth"}}},
    };
    for (const auto& c2 : cases) EXPECT_EQ(found(c, c2.typed), c2.stations) << c2.typed;
    // With a country given, the three American matches drop out and the rank of the remaining one
    // is unchanged.
    EXPECT_EQ(found(c, "plymouth", "GB"),
              (std::vector<Found>{{"14/7", R::EXACT_PLACE, "place Plymouth"}}));
    // Two stations match, both in Massachusetts, and index 1 is the second of them. The name of
    // the field comes without its value, where the description would be "region MA".
    EXPECT_EQ(matchField(matchingStations(c, placeQuery("plymouth ma"), "", false)[1].match),
              "region");
}

TEST(NameMatch, ACountryAfterTheLastCommaNarrowsTheName) {
    const Catalogue c = places();
    // The text is split at the last comma if what follows is a country with a station in the
    // catalogue; otherwise the whole text stays the name. So "a, b, fr" keeps "a, b", and "Peace
    // Bridge, downstream" stays whole because its comma belongs to the name. The name keeps the
    // capitals as typed.
    const struct {
        const char* typed;
        const char* name;
        const char* country;  // empty: the whole text is the name
    } cases[] = {
        {"plymouth, gb", "plymouth", "GB"},
        {"Plymouth, United Kingdom", "Plymouth", "GB"},
        {"plymouth,UK", "plymouth", "GB"},  // ISO's exceptional code for the United Kingdom
        {"portland, AUSTRALIA", "portland", "AU"},
        {"Peace Bridge, downstream", "Peace Bridge, downstream", ""},
        {"a, b, fr", "a, b", "FR"},
        {"plymouth, de", "plymouth, de", ""},  // no station lies in Germany
        {"plymouth", "plymouth", ""},
    };
    for (const auto& k : cases) {
        const NameInCountry split = nameInCountry(c, k.typed);
        EXPECT_EQ(split.name, k.name) << k.typed;
        // An absent country is compared as empty text, which is how the table marks it.
        EXPECT_EQ(split.countryCode.value_or(""), k.country) << k.typed;
    }
    // Codes are read before the abbreviations: Portugal's PT is no point, Iceland's IS no island.
    Catalogue more = c;
    // A country is known through its stations, so Portugal and Iceland need one each before their
    // codes can be found. They go into a copy made for these checks.
    more.stations.push_back(station("13", 13, "Cascais", in("PT", "Portugal")));
    more.stations.push_back(station("15", 31, "Reykjavik", in("IS", "Iceland")));
    EXPECT_EQ(countryNamed(more, "pt").value_or(""), "PT");
    // Spaces around the code do not matter, as they would not after a comma.
    EXPECT_EQ(countryNamed(more, " is ").value_or(""), "IS");
    // The abbreviation is not undone: "point" must not turn into PT and so into Portugal.
    EXPECT_EQ(countryNamed(more, "point"), std::nullopt);
}

// The catalogue is built in memory, so the choice by name needs a directory just as an argument.
// The system's temporary one serves because it exists.
DataDirectory noData() {
    return DataDirectory(std::filesystem::temp_directory_path());
}

// Runs the choice by name for the cases that must settle on one station. A refusal is thrown as a
// RequestFailure, which nothing here catches, so it fails the calling test.
ChosenStation chosenBy(const Catalogue& c, const std::string& name,
                       const std::string& country = {}) {
    StationChoice choice;
    choice.name = name;
    choice.country = country;
    const std::vector<ChosenStation> chosen = chooseStations(c, noData(), choice);
    EXPECT_EQ(chosen.size(), 1u);
    return chosen.front();
}

TEST(NameChoice, TheOneStationThatAloneHoldsTheBestRankIsTakenWithTheOthers) {
    const Catalogue c = places();
    // Four stations match, but just 24/123 holds the best rank, the exact name, so it is taken
    // without a question.
    const ChosenStation plymouth = chosenBy(c, "plymouth");
    EXPECT_EQ(plymouth.station.label(), "24/123");
    std::vector<std::string> others;
    // The stations passed over are reported with their reason, best match first, so that the user
    // can see what else the name could have meant.
    for (const OtherMatch& o : plymouth.others)
        others.push_back(o.subregionCode + "/" + std::to_string(o.slot) + " " + o.countryCode +
                         " " + matchDescription(o.match));
    EXPECT_EQ(others, (std::vector<std::string>{"14/7 GB place Plymouth", "24/124 US name",
                                                "28/73 US locality Plymouth"}));
    // The place of a gauge with another name, where no station has the name itself.
    EXPECT_EQ(chosenBy(c, "plymouth, gb").station.label(), "14/7");
    // The option and the text after the comma lead to the same station, and a country's full name
    // does as well as its code.
    EXPECT_EQ(chosenBy(c, "plymouth", "united kingdom").station.label(), "14/7");
    // The others are counted within the chosen country too: the American ones are not mentioned.
    EXPECT_TRUE(chosenBy(c, "plymouth, gb").others.empty());
    // A weak match is enough when it is the only one; here the word is found just in the list of
    // cities.
    EXPECT_EQ(chosenBy(c, "olympia").station.label(), "45/32");
    // The country settles the tie that is refused without it in the test below.
    EXPECT_EQ(chosenBy(c, "portland", "au").station.label(), "58/120");
}

TEST(NameChoice, TwoStationsEquallyGoodOrAnUnknownCountryAreRefused) {
    const Catalogue c = places();
    // The whole message is compared, including the list of equal matches that lets the user choose
    // by id. France has a station, so "portland, fr" is split and then finds no name there, while
    // "atlantis" fails earlier as a country, which makes it a bad request and not a missing
    // station. A country after the comma that contradicts the option is refused and not settled in
    // favour of either. ", gb" leaves an empty name.
    const struct {
        const char* name;
        const char* country;
        FailureKind kind;
        const char* message;
    } cases[] = {
        {"portland", "", FailureKind::NO_SUCH_STATION,
         "2 stations match the name \"portland\" (2 of that exact name); name one with "
         "--station-id ID or --subregion CODE --station SLOT:\n"
         "  58 120  Portland  0.0000 N, 0.0000 E  test/58-120  AU\n"
         "  23 88  Portland  0.0000 N, 0.0000 E  test/23-88  US"},
        {"portland, fr", "", FailureKind::NO_SUCH_STATION,
         "no station is named like \"portland, fr\" in FR (tidewatch stations --search TEXT "
         "lists names)"},
        {"portland", "atlantis", FailureKind::BAD_REQUEST,
         "--country: no station lies in a country 'atlantis' (a code such as GB or a name such "
         "as United Kingdom)"},
        {"plymouth, gb", "us", FailureKind::NO_SUCH_STATION,
         "\"plymouth, gb\" names another country than --country us"},
        {", gb", "", FailureKind::BAD_REQUEST, "--name needs a station name"},
    };
    for (const auto& k : cases) {
        StationChoice choice;
        choice.name = k.name;
        choice.country = k.country;
        try {
            chooseStations(c, noData(), choice);
            // Reached when no exception came. It records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << k.name << " was taken";
        } catch (const RequestFailure& f) {
            EXPECT_EQ(f.kind(), k.kind) << k.name;
            EXPECT_EQ(f.what(), std::string(k.message)) << k.name;
        }
    }
}

}  // namespace
}  // namespace tw
