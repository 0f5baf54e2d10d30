// Stations named as people name them, on the bundled catalogue: abbreviations, hyphens,
// accents, aliases, cities, places whose gauge has another name and a country after a comma;
// the others a name matched said beside the station it took; the country in every output.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/csv_records.h"
#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/file_text.h"

namespace tw::test {
namespace {

// Read straight from the source tree, so these expectations hold only for the catalogue as checked
// in.
const std::string BUNDLED = TIDEWATCH_SOURCE_DIR "/data";

// "14/7": where the index puts a station id (slots change when the data is regenerated).
std::string placeOf(const std::string& id) {
    // Reads the index afresh on each call and compares ids exactly. The result joins two columns
    // with a slash, so the test below can use it whole or split it at the slash.
    for (const CsvRow& row : readCsvRows(BUNDLED + "/STATIONS.csv"))
        if (row.at("id") == id) return row.at("subregion") + "/" + row.at("slot");
    // ADD_FAILURE rather than an ASSERT, because gtest's fatal checks work only in functions
    // returning void. The caller goes on with an empty string, which fails its text comparisons
    // but does not throw when it is split.
    ADD_FAILURE() << id << " is not in the index";
    return {};
}

// The start date is fixed so that no run depends on today's date. The catalogue is passed
// explicitly to predict.
ChildResult predictNamed(const std::string& name, const std::string& format = "csv") {
    return predict({"--name", name, "--start", "2027-07-15", "--format", format}, BUNDLED);
}

const char* const DEVONPORT = "ticon/devonport-dev-gbr-bodc";

// Each case runs predict once and identifies the station by the id in the first CSV row, since
// names are not unique. Standard error is checked as well: a name taken without rivals must say
// nothing there.
TEST(PlacesOnBundledData, NamesAsPeopleTypeThemFindTheirStation) {
    const struct {
        const char* typed;
        const char* id;
        std::vector<const char*> also;  // stations the notice names beside it
    } cases[] = {
        {"st malo", "ticon/saint_malo-410-fra-refmar", {}},
        {"saint-malo", "ticon/saint_malo-410-fra-refmar", {}},
        {"golden-gate", "noaa/9414290", {}},
        {"plymouth", "noaa/8446493", {DEVONPORT}},
        {"plymouth, gb", DEVONPORT, {}},
        {"Plymouth, United Kingdom", DEVONPORT, {}},
        {"san francisco", "noaa/9414305", {"noaa/9414290", "noaa/9414391", "noaa/TWC0509"}},
        {"ny-alesund", "ticon/nylesund-823-nor-uhslc_fd", {}},
        {"Ny-A\u030Alesund", "ticon/nylesund-823-nor-uhslc_fd", {}},  // decomposed
        {"gluckstadt", "ticon/glckstadt-5970035-deu-wsv", {}},        // ü typed u
        {"nas whidbey", "noaa/9447973", {}},                          // an alias
        {"port orchard", "noaa/9445958", {}},                         // a city: Bremerton
        {"edinburgh", "ticon/leith-lei-gbr-bodc", {}},                // a place: Leith
        {"mt sinai hbr", "noaa/8514421", {}},                         // Mount Sinai Harbor
        {"Peace Bridge, downstream", "ticon/peace_bridge_below-12954-can-meds", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ChildResult r = predictNamed(c.typed);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<CsvRow> rows = csvRows(r.out);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front().at("station_id"), c.id);
        // An empty list is an expectation too: the run must be silent. The continue is needed
        // because there is then no notice whose opening could be checked.
        if (c.also.empty()) {
            EXPECT_EQ(r.err, "");
            continue;
        }
        // rfind with position 0 can match only at the very start, so a result of 0 means the text
        // begins with this prefix, and anything else gives npos.
        EXPECT_EQ(
            r.err.rfind("tidewatch predict: the name \"" + std::string(c.typed) + "\" took ", 0),
            0u)
            << r.err;
        // The two spaces on each side are the column gaps of the notice; they stop an id from
        // matching inside a longer one. The order of the others is not checked here.
        for (const char* other : c.also)
            EXPECT_NE(r.err.find(std::string("  ") + other + "  "), std::string::npos) << other;
    }
}

// One ambiguous name is followed through predict, now and stations. The notice line built here
// from the index is reused for now, so both commands must word it identically.
TEST(PlacesOnBundledData, TheOthersANameMatchedAreSaidWithTheFieldThatMatched) {
    const ChildResult text = predictNamed("plymouth", "text");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Station id: noaa/8446493\n"), std::string::npos) << text.out;
    EXPECT_NE(
        text.out.find("Also matching: Devonport (" + placeOf(DEVONPORT) + ", GB, place Plymouth)"),
        std::string::npos)
        << text.out;
    const std::string place = placeOf(DEVONPORT);
    // Turns an index place such as "14/7" into the "14 7" that the notice prints. The leading and
    // trailing newlines make this a whole line, so extra columns or different spacing fail.
    const std::string line =
        "\n  " + place.substr(0, place.find('/')) + " " + place.substr(place.find('/') + 1) +
        "  Devonport  50.3684 N, 4.1852 W  " + DEVONPORT + "  GB  (place Plymouth)\n";
    EXPECT_EQ(text.err.rfind("tidewatch predict: the name \"plymouth\" took Plymouth (" +
                                 placeOf("noaa/8446493") +
                                 ", noaa/8446493, US), the one station of that exact name; it "
                                 "also matches:\n",
                             0),
              0u)
        << text.err;
    EXPECT_NE(text.err.find(line), std::string::npos) << text.err;

    // A station found by another name than its own says by which.
    const ChildResult leith = predictNamed("edinburgh", "text");
    ASSERT_EQ(leith.status, 0) << leith.err;
    EXPECT_NE(leith.out.find("Station id: ticon/leith-lei-gbr-bodc\n"), std::string::npos);
    EXPECT_NE(leith.out.find("\nMatched: place Edinburgh\n"), std::string::npos) << leith.out;
    // This looks at the earlier plymouth run, not the Leith one: a station found by its own name
    // must not carry a Matched line.
    EXPECT_EQ(text.out.find("Matched:"), std::string::npos);

    // The README shows this notice as the program writes it.
    const std::string readme = readFile(TIDEWATCH_SOURCE_DIR "/README.md");
    const size_t from = readme.find("tidewatch predict: the name \"plymouth\"");
    ASSERT_NE(from, std::string::npos);
    // Takes the README from the start of the notice to the closing code fence and compares it with
    // all of standard error, final newline included. The notice contains slots, so regenerated
    // data that moves these stations calls for a new README excerpt too.
    EXPECT_EQ(readme.substr(from, readme.find("```", from) - from), text.err);

    // now says the same.
    const ChildResult now_ = now({"--name", "plymouth", "--at", "2027-07-15T12:00"}, BUNDLED);
    ASSERT_EQ(now_.status, 0) << now_.err;
    EXPECT_NE(now_.out.find("Also matching: Devonport ("), std::string::npos) << now_.out;
    EXPECT_NE(now_.err.find(line), std::string::npos) << now_.err;

    // The station list says which field matched, best first.
    const ChildResult listed = stations({"--search", "plymouth", "--format", "csv"}, BUNDLED);
    ASSERT_EQ(listed.status, 0) << listed.err;
    const std::vector<CsvRow> rows = csvRows(listed.out);
    // Fatal, because the checks below index rows 0 and 1 directly.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("station_id"), "noaa/8446493");
    EXPECT_EQ(rows[0].at("matched"), "name");
    EXPECT_EQ(rows[1].at("station_id"), DEVONPORT);
    EXPECT_EQ(rows[1].at("matched"), "place");
    EXPECT_EQ(rows[1].at("matched_text"), "Plymouth");
    EXPECT_EQ(rows[1].at("country_code"), "GB");
    EXPECT_EQ(rows[1].at("country"), "United Kingdom");
}

// A name held alike by several stations must end with status 2 and nothing on standard output, so
// a script never receives a guessed station.
TEST(PlacesOnBundledData, NamesThatSeveralStationsHoldAlikeAreRefusedWithTheCandidates) {
    const struct {
        const char* typed;
        const char* headline;            // what follows the name in the first line
        // May be only the beginning of the list. For newcastle the headline counts 2 exact names
        // while three ids are given, so the order is checked past the exact matches; for key it is
        // empty and only the headline counts.
        std::vector<const char*> first;  // the candidates listed first, in order
    } cases[] = {
        {"portland",
         " (3 of that exact name); name one",
         {"noaa/8418150", "noaa/8775131", "ticon/portland-61410-aus-bom"}},
        {"newcastle",
         " (2 of that exact name); name one",
         {"noaa/8416608", "ticon/newcastle-60310-aus-bom", "ticon/north_shields-nsh-gbr-bodc"}},
        {"key", "; name one", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ChildResult r = predictNamed(c.typed);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The search starts at " stations match", so the total in front of it is left open and may
        // change with the catalogue.
        EXPECT_NE(
            r.err.find(" stations match the name \"" + std::string(c.typed) + "\"" + c.headline),
            std::string::npos)
            << r.err;
        size_t at = 0;
        for (const char* id : c.first) {
            const size_t found = r.err.find(std::string("  ") + id + "  ", at);
            EXPECT_NE(found, std::string::npos) << id << "\n" << r.err;
            // The next search starts from this hit, which is what enforces the order. After a
            // miss, at is npos and the remaining ids fail as well.
            at = found;
        }
    }
    // A country narrows them to one.
    const ChildResult au = predict(
        {"--name", "portland", "--country", "au", "--start", "2027-07-15", "--format", "csv"},
        BUNDLED);
    ASSERT_EQ(au.status, 0) << au.err;
    EXPECT_EQ(csvRows(au.out).front().at("station_id"), "ticon/portland-61410-aus-bom");
}

TEST(PlacesOnBundledData, EveryOutputGivesTheCountry) {
    const ChildResult csv = predictNamed("plymouth, gb");
    ASSERT_EQ(csv.status, 0) << csv.err;
    for (const CsvRow& row : csvRows(csv.out)) EXPECT_EQ(row.at("country_code"), "GB");
    const ChildResult text = predictNamed("plymouth, gb", "text");
    EXPECT_NE(text.out.find("\nCountry: United Kingdom (GB)\n"), std::string::npos) << text.out;
    const ChildResult json = predictNamed("plymouth, gb", "json");
    // Spans two lines of JSON, so the order of the two keys and the six-space indent are part of
    // what is checked.
    EXPECT_NE(json.out.find("\"country_code\": \"GB\",\n      \"country\": \"United Kingdom\""),
              std::string::npos)
        << json.out;
    const ChildResult nowCsv =
        now({"--name", "plymouth, gb", "--at", "2027-07-15T12:00", "--format", "csv"}, BUNDLED);
    ASSERT_EQ(nowCsv.status, 0) << nowCsv.err;
    EXPECT_EQ(csvRows(nowCsv.out).front().at("country_code"), "GB");

    // Every station of a country, by its code or its name.
    size_t inIndex = 0;
    // The expected count comes from the index itself, adding 1 for each row that compares equal,
    // so it follows the data when stations are added or removed.
    for (const CsvRow& row : readCsvRows(BUNDLED + "/STATIONS.csv"))
        inIndex += row.at("country_code") == "GB";
    // A code, a full name in lower case and a short form must all select the same set, and the
    // output must still spell the country out in full.
    for (const char* country : {"GB", "united kingdom", "uk"}) {
        const ChildResult listed = stations({"--country", country, "--format", "csv"}, BUNDLED);
        ASSERT_EQ(listed.status, 0) << listed.err;
        const std::vector<CsvRow> rows = csvRows(listed.out);
        EXPECT_EQ(rows.size(), inIndex) << country;
        for (const CsvRow& row : rows) EXPECT_EQ(row.at("country"), "United Kingdom");
    }

    // The countries of each subregion.
    const ChildResult regions = runTidewatch({"--data", BUNDLED, "regions", "--format", "csv"});
    ASSERT_EQ(regions.status, 0) << regions.err;
    std::map<std::string, std::string> codes;
    for (const CsvRow& row : csvRows(regions.out))
        codes[row.at("subregion")] = row.at("country_codes");
    EXPECT_EQ(codes["14"], "GB");
    // Codes are separated by single spaces and their order matters: this one is not alphabetical.
    EXPECT_EQ(codes["13"], "FR ES PT");
    const ChildResult regionText = runTidewatch({"--data", BUNDLED, "regions"});
    // The newline right after the heading pins countries as the last column.
    EXPECT_NE(regionText.out.find("  countries\n"), std::string::npos);
    EXPECT_NE(regionText.out.find("  14    United Kingdom"), std::string::npos);
}

}  // namespace
}  // namespace tw::test
