// `tidewatch currents` as a user runs it, on the bundled data: NOAA's own table for three
// months, every format, the directions a station lacks, speeds at steps, the other catalogue's
// ids, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

using test::currents;

// One event of the published table. The speed stays empty where the table prints "-", so that a
// slack is not mistaken for a measured 0.0.
struct AnnualRow {
    std::string local;  // "2026-01-01 01:21"
    std::string event;  // flood, ebb, slack
    std::optional<double> knots;
};

// Skips blank lines and those that start with '#', then splits the rest at white space into day,
// clock, event and speed. A fixture that cannot be opened yields no rows, which the count of 680
// in the test below catches.
std::vector<AnnualRow> readAnnual() {
    std::ifstream in(TIDEWATCH_FIXTURES "/currents/noaa/SFB1202-17-annual-2026-q1.txt");
    std::vector<AnnualRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string day, clock, event, speed;
        fields >> day >> clock >> event >> speed;
        rows.push_back({day + " " + clock, event,
                        speed == "-" ? std::nullopt : std::optional<double>(std::stod(speed))});
    }
    return rows;
}

// Takes a copy because it sorts. With an even count it returns the upper of the two middle values,
// so 1, 2, 3, 4 gives 3, and an empty list gives 0.0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Runs one quarter at a reference station and looks up, for each published event, the nearest
// computed one of the same kind. Times are compared as local clock time because that is what the
// table prints.
TEST(CurrentsCommand, NoaasAnnualTableInLocalTimeAcrossTheChangeToDaylightSaving) {
    const test::ChildResult r = currents({"--station-id", "noaa/SFB1202", "--start", "2026-01-01",
                                          "--end", "2026-03-29", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    struct Ours {
        date::local_time<std::chrono::minutes> local;
        std::string type;
        std::optional<double> knots;
    };
    std::vector<Ours> ours;
    for (const test::CsvRow& row : test::csvRows(r.out)) {
        const std::optional<test::IsoTime> t = test::parseIsoTime(row.at("time"));
        ASSERT_TRUE(t) << row.at("time");
        // Standard time to 8 March, daylight saving after.
        EXPECT_EQ(t->offset.count(), row.at("time") < "2026-03-08T03" ? -480 : -420);
        // Date and clock are joined without the offset, in the same "2026-01-01 01:21" form that
        // the table's rows have, so both sides go through the same parser.
        ours.push_back({*test::parseLocalMinute(t->date + " " + t->clock), row.at("type"),
                        row.at("speed").empty()
                            ? std::nullopt
                            : std::optional<double>(std::stod(row.at("speed")))});
    }
    std::vector<double> minutes, knots;
    double worst = 0;
    for (const AnnualRow& p : readAnnual()) {
        const auto local = *test::parseLocalMinute(p.local);
        const Ours* nearest = nullptr;
        for (const Ours& o : ours) {
            // The table has one word for both slacks, while the program tells slack_before_flood
            // from slack_before_ebb, so the prefix is compared. A published "flood" becomes
            // "max_flood", which keeps other kinds of event out of the match.
            const bool kind =
                p.event == "slack" ? o.type.starts_with("slack") : o.type == "max_" + p.event;
            if (kind && (!nearest || std::abs((o.local - local).count()) <
                                         std::abs((nearest->local - local).count())))
                nearest = &o;
        }
        // Has to be an ASSERT: the lines below dereference the pointer, which stays null if no
        // computed event has this kind.
        ASSERT_NE(nearest, nullptr) << p.local;
        const double off = std::fabs(static_cast<double>((nearest->local - local).count()));
        minutes.push_back(off);
        worst = std::max(worst, off);
        // Only rows with a printed speed count here, so slacks add to the time differences and not
        // to the speeds.
        if (p.knots) knots.push_back(std::fabs(*nearest->knots - *p.knots));
    }
    // Pins the number of rows compared. With an empty or shortened fixture the medians could be 0
    // and pass the limits below.
    EXPECT_EQ(minutes.size(), 680u);
    // NOAA prints minutes and tenths of a knot.
    EXPECT_LE(median(minutes), 2.0);
    // The worst case gets a far wider limit than the median, since near a weak or flat turn a
    // small difference in speed moves the time by many minutes.
    EXPECT_LE(worst, 15.0);
    // Rounding to a tenth of a knot alone can put the printed speed 0.05 away from the exact one.
    EXPECT_LE(median(knots), 0.05);
    std::cout << "SFB1202 2026 Q1: median " << median(minutes) << " min, worst " << worst
              << " min, speeds median " << median(knots) << " kn\n";
}

// Asks for the same station and day in each format. The csv rows are checked first and then serve
// as the measure for the others: the number of events, their order, types, speeds and the first
// time.
TEST(CurrentsCommand, EveryFormatOfASubordinateStation) {
    const std::vector<std::string> station = {"--station-id", "PCT0291", "--start", "2027-07-15"};
    // Takes its argument by value and puts the station and start in front, so each call adds only
    // its own options and the shared list stays unchanged.
    auto with = [&](std::vector<std::string> more) {
        more.insert(more.begin(), station.begin(), station.end());
        return currents(more);
    };
    const test::ChildResult csv = with({"--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(
        test::csvHeading(csv.out),
        (std::vector<std::string>{"station_id", "name", "country_code", "latitude", "longitude",
                                  "tz", "bin", "time", "type", "speed", "direction", "unit"}));
    const std::vector<test::CsvRow> rows = test::csvRows(csv.out);
    // Makes the loop below cover real rows, and makes rows.front() valid in the text check further
    // down.
    ASSERT_GE(rows.size(), 7u);
    for (const test::CsvRow& row : rows) {
        EXPECT_EQ(row.at("station_id"), "noaa/PCT0291");
        EXPECT_EQ(row.at("name"), "Alcatraz Island, 0.2 Mile West of");
        EXPECT_EQ(row.at("tz"), "America/Los_Angeles");
        EXPECT_EQ(row.at("unit"), "kn");
        EXPECT_TRUE(row.at("time").starts_with("2027-07-15T")) << row.at("time");
        const std::string& type = row.at("type");
        // A slack has no direction, so its cell is empty and not 0, which would read as north.
        if (type.starts_with("slack")) {
            EXPECT_EQ(row.at("speed"), "0.00");
            EXPECT_EQ(row.at("direction"), "");
        } else {
            // The type decides both direction and sign: floods are positive towards 70 degrees,
            // ebbs negative towards 266. The two EXPECTs together catch a speed whose sign and
            // direction disagree.
            EXPECT_EQ(row.at("direction"), type.ends_with("flood") ? "70.0" : "266.0");
            EXPECT_EQ(row.at("speed")[0] == '-', type.ends_with("ebb")) << row.at("speed");
        }
    }

    const test::ChildResult json = with({"--format", "json", "--units", "cm/s"});
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    const nlohmann::json& s = doc.at("stations").at(0);
    EXPECT_EQ(s.at("kind"), "subordinate");
    EXPECT_EQ(s.at("reference"), "noaa/SFB1202");
    // This station has no bin, and json says so with null where csv leaves the cell empty.
    EXPECT_TRUE(s.at("bin").is_null());
    EXPECT_EQ(s.at("flood_direction"), 70.0);
    // A whole number of minutes added to the reference station's slack time; the text form below
    // prints the same value as "+24 min".
    EXPECT_EQ(s.at("differences").at("slack_before_ebb"), 24);
    EXPECT_EQ(s.at("differences").at("ebb_speed_ratio"), 1.1);
    EXPECT_EQ(s.at("unit"), "cm/s");
    // Has to be an ASSERT, as the loop indexes both lists with the same i.
    ASSERT_EQ(s.at("events").size(), rows.size());
    // One knot is 51.4444 cm/s. The tolerance comes to 0.5 + 0.26, or about 0.76 cm/s, because the
    // two outputs are rounded separately from one unrounded speed.
    for (size_t i = 0; i < rows.size(); ++i) {
        const nlohmann::json& e = s.at("events").at(i);
        EXPECT_EQ(e.at("type"), rows[i].at("type"));
        // Whole cm/s from the same speed: half a cm/s, and the knots' half hundredth.
        EXPECT_NEAR(e.at("speed").get<double>(), std::stod(rows[i].at("speed")) * 51.4444,
                    0.5 + 0.005 * 51.4444);
    }

    const test::ChildResult text = with({});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Current station: Alcatraz Island, 0.2 Mile West of\n"),
              std::string::npos);
    EXPECT_NE(text.out.find("Reference station: noaa/SFB1202\n"), std::string::npos);
    EXPECT_NE(text.out.find("Differences: slack before flood +15 min, maximum flood +0 min, "
                            "slack before ebb +24 min, maximum ebb +20 min\n"),
              std::string::npos);
    EXPECT_NE(text.out.find("Flood direction: 70° true, ebb direction: 266° true\n"),
              std::string::npos);
    // A line an event, the speed to tenths and the direction.
    const std::string& first = rows.front().at("type");
    // The csv time looks like "2027-07-15T04:12-07:00": eleven characters cover the date and the
    // T, and the next five are the clock. Text output separates the columns with two spaces.
    EXPECT_NE(text.out.find("2027-07-15  " + rows.front().at("time").substr(11, 5) + "  " + first),
              std::string::npos);

    const test::ChildResult ics = with({"--format", "ics"});
    ASSERT_EQ(ics.status, 0) << ics.err;
    size_t events = 0;
    // Each search starts one character past the last hit, so the loop moves on and ends when find
    // gives npos.
    for (size_t at = ics.out.find("BEGIN:VEVENT"); at != std::string::npos;
         at = ics.out.find("BEGIN:VEVENT", at + 1))
        ++events;
    EXPECT_EQ(events, rows.size());
    // The id's slash appears as a hyphen in the calendar's identifiers, so code that compares the
    // two has to allow for it.
    EXPECT_NE(ics.out.find("noaa-PCT0291@tidewatch"), std::string::npos);
    EXPECT_NE(ics.out.find("X-WR-CALNAME:Currents: Alcatraz Island"), std::string::npos);
}

// The three formats each have their own way to say "not known", and none of them may print a
// number, since 0 would be a valid direction.
TEST(CurrentsCommand, DirectionsTheDatabaseDoesNotGiveAreUnknown) {
    // Red Point (ACT5151) has neither; a line without them in text, empty in csv, null in json.
    const std::vector<std::string> red = {"--station-id", "noaa/ACT5151", "--start", "2027-07-15"};
    const test::ChildResult text = currents(red);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Flood direction: unknown, ebb direction: unknown\n"),
              std::string::npos);
    std::vector<std::string> csvArgs = red;
    csvArgs.insert(csvArgs.end(), {"--format", "csv"});
    for (const test::CsvRow& row : test::csvRows(currents(csvArgs).out))
        EXPECT_EQ(row.at("direction"), "");
    std::vector<std::string> jsonArgs = red;
    jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
    const nlohmann::json s = nlohmann::json::parse(currents(jsonArgs).out).at("stations").at(0);
    EXPECT_TRUE(s.at("flood_direction").is_null());
    EXPECT_TRUE(s.at("ebb_direction").is_null());
}

// Covers the two sources of a speed at a step, the reference station's own prediction and a
// subordinate's curve between events, and then the format that cannot hold such speeds.
TEST(CurrentsCommand, SpeedsAtStepsSayWhereTheyComeFrom) {
    const std::vector<std::string> day = {"--start", "2027-07-15", "--speeds",
                                          "30m",     "--format",   "csv"};
    // The id goes in front of the shared options, so both stations are asked for the same day and
    // step.
    auto run = [&](const std::string& id) {
        std::vector<std::string> args = {"--station-id", id};
        args.insert(args.end(), day.begin(), day.end());
        return currents(args);
    };
    const test::ChildResult reference = run("noaa/SFB1202");
    ASSERT_EQ(reference.status, 0) << reference.err;
    const std::vector<test::CsvRow> rows = test::csvRows(reference.out);
    // 24 hours at 30 minutes give 48 steps: the day's first midnight is included and the next one
    // is not.
    ASSERT_EQ(rows.size(), 48u);
    for (const test::CsvRow& row : rows) {
        EXPECT_EQ(row.at("type"), "speed");
        // By the sign of the speed, which may round to 0.00.
        const double v = std::stod(row.at("speed"));
        // A speed printed as "0.00" or "-0.00" compares equal to 0.0 and is passed over, as the
        // sign lost in rounding would be needed to tell flood from ebb. Otherwise the sign picks
        // the side: 55.9 for positive, 235.9 for negative.
        if (v != 0.0) {
            EXPECT_EQ(row.at("direction"), v > 0 ? "55.9" : "235.9");
        }
    }
    // A subordinate whose flood ratio is 0 has no flood speeds; its ebbs are known.
    const test::ChildResult zero = run("noaa/ACT2771");
    ASSERT_EQ(zero.status, 0) << zero.err;
    size_t unknown = 0, known = 0;
    for (const test::CsvRow& row : test::csvRows(zero.out)) {
        (row.at("speed").empty() ? unknown : known)++;
        if (!row.at("speed").empty()) {
            EXPECT_LE(std::stod(row.at("speed")), 0.0);
        }
    }
    // Both counts are needed: output with every speed empty, or with none empty, would satisfy the
    // loop alone.
    EXPECT_GT(unknown, 10u);
    EXPECT_GT(known, 10u);
    std::vector<std::string> text = {"--station-id", "noaa/PCT0291", "--start",
                                     "2027-07-15",   "--speeds",     "1h"};
    const test::ChildResult sub = currents(text);
    EXPECT_NE(sub.out.find("Speeds: every 60 min, half-cosine curve between the station's "
                           "slacks, maxima and minima"),
              std::string::npos);
    // The combination is refused as a usage error with status 2, where a step is a moment's value
    // and not an event to put in a calendar.
    const test::ChildResult calendar =
        currents({"--station-id", "noaa/SFB1202", "--speeds", "1h", "--format", "ics"});
    EXPECT_EQ(calendar.status, 2);
    EXPECT_NE(calendar.err.find("--speeds has no calendar form"), std::string::npos);
}

TEST(CurrentsCommand, TheOtherCatalogueAndWhatIsRefused) {
    // Each message is the complete standard error, final newline included, so a change of wording
    // in the program has to be made here too. The messages also show what is normalised first: the
    // bare 9414290 is reported as noaa/9414290, and --within 0.01 appears as 0.0 km because
    // distances are printed to one decimal.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;  // the whole standard error
    } cases[] = {
        {{"currents", "--station-id", "9414290"},
         2,
         "tidewatch currents: noaa/9414290 is a tide station: tidewatch predict --station-id "
         "noaa/9414290\n"},
        {{"predict", "--station-id", "noaa/SFB1202"},
         2,
         "tidewatch predict: noaa/SFB1202 is a current station: tidewatch currents --station-id "
         "noaa/SFB1202\n"},
        {{"currents", "--station-id", "noaa/NOPE"},
         2,
         "tidewatch currents: no current station has the id noaa/NOPE (ids such as noaa/SFB1202 "
         "or SFB1202: see tidewatch stations --currents)\n"},
        {{"currents", "--station-id", ""},
         2,
         "tidewatch currents: --station-id needs a station id, such as noaa/SFB1202 or SFB1202\n"},
        {{"currents", "--days", "2"},
         2,
         "tidewatch currents: name the current station one way: --station-id ID, --name TEXT, "
         "--near LAT,LON, or --all (see tidewatch currents --help)\n"},
        {{"currents", "--all", "--name", "hell gate"},
         2,
         "tidewatch currents: name the current station one way: --station-id ID, --name TEXT, "
         "--near LAT,LON, or --all (see tidewatch currents --help)\n"},
        {{"currents", "--station-id", "SFB1202", "--units", "ft"},
         2,
         "tidewatch currents: --units: must be kn, cm/s or m/s, not 'ft' (see tidewatch "
         "currents --help)\n"},
        {{"currents", "--station-id", "SFB1202", "--format", "table"},
         2,
         "tidewatch currents: --format: must be text, csv, json or ics, not 'table' (see "
         "tidewatch currents --help)\n"},
        {{"currents", "--station-id", "SFB1202", "--start", "2100-01-01"},
         2,
         "tidewatch currents: --start: '2100-01-01' lies outside the years 1901 to 2099 (see "
         "tidewatch currents --help)\n"},
        {{"currents", "--near", "37.8,-122.4", "--within", "0.01"},
         2,
         "tidewatch currents: no current station lies within 0.0 km of 37.8000 N, 122.4000 W; "
         "the nearest, Pier 23 (noaa/SFB1206), is 0.6 km away\n"},
        {{"stations", "--currents", "--subregion", "44"},
         2,
         "tidewatch stations: current stations have no subregions: leave out --subregion (see "
         "tidewatch stations --help)\n"},
    };
    // --data comes before the command name, so these cases go through runTidewatch directly and
    // each one carries its own command as args[0].
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--data", test::BUNDLED_DATA};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ChildResult r = test::runTidewatch(args);
        EXPECT_EQ(r.status, c.status) << c.args[1];
        EXPECT_EQ(r.err, c.message);
        // Standard output stays empty on a refusal, so a script that reads it never takes part of
        // an error for data.
        EXPECT_EQ(r.out, "");
    }
}

// Names as people type them, matched as the tide stations' names are: words in any order,
// hyphens and punctuation aside, abbreviations written out; the station list finds the same.
TEST(CurrentsCommand, NamesAsPeopleTypeThem) {
    // Case, hyphens, commas and word order vary while the id stays the same. The last row relies
    // on the abbreviations: "pt", "lb" and "saint" have to meet however the catalogue spells them.
    const struct {
        const char* typed;
        const char* id;
    } cases[] = {
        {"raccoon strait", "noaa/SFB1212"},
        {"RACCOON-STRAIT", "noaa/SFB1212"},
        {"bridge golden gate 0.88", "noaa/SFB1202"},
        {"golden-gate bridge, 0.88 nm", "noaa/SFB1202"},
        {"mile pt lb 22 saint johns", "noaa/jx0303"},
    };
    // Each name is tried twice, once to choose a station for a prediction and once as a search of
    // the list, so that the two ways of matching cannot drift apart.
    for (const auto& c : cases) {
        const test::ChildResult r =
            test::runTidewatch({"--data", test::BUNDLED_DATA, "currents", "--name", c.typed,
                                "--start", "2027-07-15", "--format", "csv"});
        ASSERT_EQ(r.status, 0) << c.typed << ": " << r.err;
        const std::vector<test::CsvRow> rows = test::csvRows(r.out);
        ASSERT_FALSE(rows.empty()) << c.typed;
        EXPECT_EQ(rows.front().at("station_id"), c.id) << c.typed;
        const test::ChildResult listed =
            test::runTidewatch({"--data", test::BUNDLED_DATA, "stations", "--currents", "--search",
                                c.typed, "--format", "csv"});
        ASSERT_EQ(listed.status, 0) << c.typed << ": " << listed.err;
        // The id is the first column, so it follows a line break, and the comma after it keeps a
        // longer id such as noaa/NYH1924@6 from passing for noaa/NYH1924.
        EXPECT_NE(listed.out.find("\n" + std::string(c.id) + ","), std::string::npos)
            << c.typed << "\n"
            << listed.out;
    }
}

// The tides' vocabulary: a csv column and the json member of the same name hold the same
// value, for the events and for the station list, at a reference with a bin and a subordinate.
TEST(CurrentsCommand, CsvColumnsAreTheJsonMembersOfTheSameName) {
    // Numbers are compared by value, so "70.0" in csv equals 70.0 in json however either is
    // written, and a null must be an empty cell. Anything else has to be a string: get throws on
    // an object or a boolean.
    const auto same = [](const nlohmann::json& member, const std::string& column) {
        if (member.is_number()) return !column.empty() && member.get<double>() == std::stod(column);
        if (member.is_null()) return column.empty();
        return member.get<std::string>() == column;
    };
    // Walks the columns of one csv row and looks each up in the event first, then in the station.
    // A member that both have is therefore read from the event, which is the more specific. The
    // lambda returns nothing, as ASSERT_TRUE requires.
    const auto inJson = [&same](const test::CsvRow& row, const nlohmann::json& station,
                                const nlohmann::json& event) {
        for (const auto& [column, value] : row) {
            const nlohmann::json& owner = event.contains(column) ? event : station;
            ASSERT_TRUE(owner.contains(column)) << column;
            EXPECT_TRUE(same(owner.at(column), value)) << column << " " << value;
        }
    };
    // Run once per unit, since rounding differs: a speed rounded in one format and not in the
    // other would show in one of them.
    for (const char* units : {"kn", "cm/s"}) {
        const std::vector<std::string> two = {
            "--station-id", "noaa/NYH1924@6", "--start", "2027-07-15", "--days", "2", "--units",
            units};
        // Returns the output, so the status can only be checked with EXPECT here. A failed run is
        // then stopped by the parsing or the ASSERTs that follow.
        const auto run = [&two](const char* format) {
            std::vector<std::string> args = two;
            args.insert(args.end(), {"--format", format});
            const test::ChildResult r = currents(args, test::BUNDLED_DATA);
            EXPECT_EQ(r.status, 0) << r.err;
            return r.out;
        };
        const std::vector<test::CsvRow> rows = test::csvRows(run("csv"));
        const nlohmann::json s = nlohmann::json::parse(run("json")).at("stations").at(0);
        ASSERT_EQ(rows.size(), s.at("events").size());
        ASSERT_FALSE(rows.empty());
        // The "@6" of the id selects the bin, which json gives as a number.
        EXPECT_EQ(s.at("bin"), 6);
        EXPECT_EQ(s.at("unit"), units);
        // Of these four only tz is in the csv heading checked earlier in this file, so inJson
        // would not look at the other three.
        for (const char* member : {"tz", "time_scale", "time_zone", "standard_offset"})
            EXPECT_TRUE(s.at(member).is_string()) << member;
        for (size_t i = 0; i < rows.size(); ++i) inJson(rows[i], s, s.at("events").at(i));
    }
    const std::vector<std::string> list = {"--currents", "--search", "alcatraz"};
    const auto listed = [&list](const char* format) {
        std::vector<std::string> args = list;
        args.insert(args.end(), {"--format", format});
        const test::ChildResult r = test::stations(args, test::BUNDLED_DATA);
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    const std::vector<test::CsvRow> rows = test::csvRows(listed("csv"));
    const nlohmann::json stations = nlohmann::json::parse(listed("json")).at("stations");
    ASSERT_EQ(rows.size(), stations.size());
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
        // A copy, because the list is const and two columns have to be taken out before the
        // comparison.
        test::CsvRow row = rows[i];
        // The distance is json's object of km and nm, given only with --near.
        row.erase("distance_km");
        row.erase("distance_nm");
        // The list has no events, and the empty object makes each column fall through to the
        // station.
        inJson(row, stations.at(i), nlohmann::json::object());
    }
}

TEST(CurrentsCommand, StationsListsTheCurrentStations) {
    const test::ChildResult near =
        test::stations({"--currents", "--near", "37.82,-122.47", "--limit", "3", "--format", "csv"},
                       test::BUNDLED_DATA);
    ASSERT_EQ(near.status, 0) << near.err;
    const std::vector<test::CsvRow> rows = test::csvRows(near.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("station_id"), "noaa/SFB1203");
    // Converted to numbers first, because as text "10.1" would sort before "9.5".
    EXPECT_LE(std::stod(rows[0].at("distance_km")), std::stod(rows[1].at("distance_km")));
    const test::ChildResult hell = test::stations(
        {"--currents", "--search", "hell gate", "--format", "json"}, test::BUNDLED_DATA);
    ASSERT_EQ(hell.status, 0) << hell.err;
    const nlohmann::json list = nlohmann::json::parse(hell.out).at("stations");
    std::vector<std::string> ids;
    for (const nlohmann::json& s : list) ids.push_back(s.at("station_id"));
    // A station with several bins is listed under its plain id and under id@bin, and both forms
    // must be found.
    EXPECT_NE(std::find(ids.begin(), ids.end(), "noaa/NYH1924"), ids.end());
    EXPECT_NE(std::find(ids.begin(), ids.end(), "noaa/NYH1924@6"), ids.end());
    const test::ChildResult all =
        test::stations({"--currents", "--format", "csv"}, test::BUNDLED_DATA);
    // The exact size of the bundled list. It has to be updated together with the data when
    // stations are added or removed.
    EXPECT_EQ(test::csvRows(all.out).size(), 2561u);
}

// Checks the state at one fixed minute against what the currents command gives for the same
// station, then the text form, and last the options that belong to the other kind of station.
TEST(CurrentsCommand, NowAtACurrentStation) {
    const test::ChildResult json =
        test::now({"--station-id", "noaa/SFB1202", "--at", "2027-07-15T12:00", "--format", "json"},
                  test::BUNDLED_DATA);
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json s = nlohmann::json::parse(json.out).at("stations").at(0);
    EXPECT_EQ(s.at("time"), "2027-07-15T12:00-07:00");
    const double speed = s.at("speed").at("value");
    // The state follows the sign of the speed: positive is flooding, negative is ebbing.
    EXPECT_EQ(s.at("speed").at("state"), speed > 0 ? "flooding" : "ebbing");
    // A reference station has its own constants, so its speed is summed directly and not read off
    // a curve between events.
    EXPECT_EQ(s.at("speed").at("source"), "harmonic_sum");
    // The next slack lies strictly ahead, so one that falls on the minute asked for may not be
    // reported as 0 minutes away.
    EXPECT_GT(s.at("next_slack").at("minutes").get<int>(), 0);
    const std::string next = s.at("next_maximum").at("type");
    EXPECT_TRUE(next == "max_flood" || next == "max_ebb") << next;
    // The speed now is the one --speeds gives at that minute, and the slack one of its events.
    const test::ChildResult csv =
        currents({"--station-id", "noaa/SFB1202", "--start", "2027-07-15T12:00", "--hours", "1",
                  "--speeds", "1h", "--format", "csv"});
    // Exact equality is intended: it holds only if json carries the speed with the same rounding
    // that csv prints.
    EXPECT_EQ(std::stod(test::csvRows(csv.out).at(0).at("speed")), speed);
    // Two days are asked for so that the slack after noon is in the list even if it falls past
    // midnight.
    const test::ChildResult events = currents({"--station-id", "noaa/SFB1202", "--start",
                                               "2027-07-15", "--days", "2", "--format", "csv"});
    // The whole time with its offset is searched for, so both commands have to agree to the minute
    // and on the zone.
    EXPECT_NE(events.out.find(s.at("next_slack").at("time").get<std::string>()), std::string::npos);

    const test::ChildResult text = test::now(
        {"--currents", "--near", "37.83,-122.46", "--at", "2027-07-15T12:00", "--units", "m/s"},
        test::BUNDLED_DATA);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Current station: Golden Gate Bridge, 0.88 Nm NE of"),
              std::string::npos);
    EXPECT_NE(text.out.find(" m/s "), std::string::npos);
    EXPECT_NE(text.out.find("Next slack: slack_before_"), std::string::npos);
    // A tide station's options at a current station, chosen among them or by its id.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
        {{"--currents", "--name", "hell gate", "--units", "ft"},
         "--units ft and m are a tide station's"},
        {{"--station-id", "noaa/SFB1202", "--units", "m"}, "--units ft and m are a tide station's"},
        {{"--currents", "--name", "hell gate", "--datum", "MSL"}, "--datum is a tide station's"},
        {{"--station-id", "noaa/SFB1202", "--datum", "MLLW"}, "--datum is a tide station's"},
    };
    // The cases come in pairs, one with --currents and a name and one with only the id, because
    // the kind of station is known from the option in the first and only after the lookup in the
    // second.
    for (const auto& [args, error] : refused) {
        const test::ChildResult r = test::now(args, test::BUNDLED_DATA);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find(error), std::string::npos) << r.err;
    }
    // auto is not tied to a kind of station, so it is accepted here and settles on knots.
    const test::ChildResult automatic =
        test::now({"--station-id", "noaa/SFB1202", "--units", "auto"}, test::BUNDLED_DATA);
    EXPECT_EQ(automatic.status, 0) << automatic.err;
    EXPECT_NE(automatic.out.find("Speeds in kn"), std::string::npos) << automatic.out;
    // The reverse case: without --currents the name is looked up among the tide stations, where
    // knots make no sense, and the message names the option that was left out.
    const test::ChildResult knots =
        test::now({"--name", "golden gate", "--units", "kn"}, test::BUNDLED_DATA);
    EXPECT_EQ(knots.status, 2);
    EXPECT_NE(knots.err.find("--units kn is a current station's: give --currents"),
              std::string::npos);
}

// A distant match is still an answer: the status is 0 and the station is used. The notice goes to
// standard error under the name of the command that ran, and the text output carries its own note,
// so the reader of either one learns of the distance.
TEST(CurrentsCommand, ANearestStationFarFromThePositionIsSaidToBe) {
    const std::string notice =
        "the nearest current station, Eastport, Friar Roads (noaa/ACT0091), is 2879.4 km from "
        "30.0000 N, 40.0000 W (--within KM sets how far it may be)\n";
    const test::ChildResult r = currents({"--near", "30,-40", "--start", "2027-07-15"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "tidewatch currents: " + notice);
    EXPECT_NE(r.out.find("Note: no current station lies within 50 km of that position"),
              std::string::npos);
    const test::ChildResult now =
        test::now({"--currents", "--near", "30,-40", "--format", "csv"}, test::BUNDLED_DATA);
    EXPECT_EQ(now.status, 0);
    EXPECT_EQ(now.err, "tidewatch now: " + notice);
    // The csv still parses from its first line, because the notice was kept out of standard
    // output.
    EXPECT_EQ(test::csvRows(now.out).at(0).at("station_id"), "noaa/ACT0091");
}

// The README shows the start of this day; it is what the program prints.
TEST(CurrentsCommand, TheReadmeExampleIsTheProgramsOutput) {
    const std::string readme = test::readFile(TIDEWATCH_SOURCE_DIR "/README.md");
    // The end of the command's code block, a blank line and the start of the next block. The
    // output shown in the README begins directly after this text, so the layout around the example
    // is part of the match.
    const std::string lead =
        "tidewatch currents --station-id noaa/SFB1202 --start 2027-07-15\n```\n\n```\n";
    const size_t from = readme.find(lead);
    ASSERT_NE(from, std::string::npos);
    const size_t begin = from + lead.size();
    // The example stops at a line of three dots before the closing fence. The dots are cut off,
    // since the program does not print them.
    const std::string shown = readme.substr(begin, readme.find("...\n```", begin) - begin);
    // An empty excerpt would equal the start of any output, so a minimum length is required before
    // the comparison.
    ASSERT_GT(shown.size(), 300u);
    const test::ChildResult r = currents({"--station-id", "noaa/SFB1202", "--start", "2027-07-15"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, shown.size()), shown);
}

// Builds a small data directory and damages one thing at a time. The station asked for is a
// subordinate, so its prediction needs the index row and also the constants of its reference
// station, and the error has to name the file at fault.
TEST(CurrentsCommand, DamagedCurrentFilesAreNamedAndNothingIsPrinted) {
    test::TempDir dir;
    const std::filesystem::path root = dir.path();
    std::filesystem::create_directory(root / "CURRENTS");
    const std::string constants =
        test::readFile(std::filesystem::path(test::BUNDLED_DATA) / "CURRENTS" / "SFB1202.xhc");
    // Two stations are enough: noaa/PCT0291 takes its constants from noaa/SFB1202 and applies its
    // own time differences of 15, 0, 24 and 20 minutes and speed ratios of 0.80 and 1.10. The
    // empty cells keep each value under its heading.
    const std::string index =
        "id,name,country_code,latitude,longitude,tz,zone,type,bin,flood_direction,ebb_direction,"
        "mean_flow,constants,reference,slack_before_flood,flood_time,slack_before_ebb,ebb_time,"
        "flood_speed_ratio,ebb_speed_ratio\n"
        "noaa/SFB1202,Golden Gate Bridge,US,37.82922,-122.46202,America/Los_Angeles,-8,"
        "reference,,55.9,235.9,0.265,SFB1202,,,,,,,\n"
        "noaa/PCT0291,Alcatraz Island,US,37.82783,-122.43033,America/Los_Angeles,-8,subordinate,"
        ",70.0,266.0,,,noaa/SFB1202,15,0,24,20,0.80,1.10\n";
    // The first case is undamaged and shows that the directory works, so the later failures come
    // from the damage. A missing optional means no constants file, and a third of the text stands
    // for one cut short. Cutting the index at ",1.10" removes the last ratio; the message says row
    // 3 because the heading counts as row 1.
    const struct {
        std::string index;
        std::optional<std::string> constants;
        std::string message;
    } cases[] = {
        {index, constants, ""},
        {index, std::nullopt,
         "cannot read the harmonic constants CURRENTS/SFB1202.xhc of current station "
         "noaa/PCT0291 (Alcatraz Island)"},
        {index, constants.substr(0, constants.size() / 3),
         "cannot read the harmonic constants CURRENTS/SFB1202.xhc of current station "
         "noaa/PCT0291 (Alcatraz Island)"},
        {index.substr(0, index.rfind(",1.10")), constants,
         "CURRENTS.csv: row 3 has a speed ratio that is not 0 to 100"},
        {"", constants, "CURRENTS.csv: no heading"},
    };
    for (const auto& c : cases) {
        test::writeFile(root / "CURRENTS.csv", c.index);
        // The directory is shared by all cases, so the file of the case before has to go first, or
        // the case without constants would find it. Removing a file that is not there is no error.
        std::filesystem::remove(root / "CURRENTS" / "SFB1202.xhc");
        if (c.constants) test::writeFile(root / "CURRENTS" / "SFB1202.xhc", *c.constants);
        const test::ChildResult r =
            currents({"--station-id", "noaa/PCT0291", "--start", "2027-07-15"}, root.string());
        if (c.message.empty()) {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_NE(r.out.find("slack_before_flood"), std::string::npos);
            continue;
        }
        EXPECT_EQ(r.status, 2);
        // The paths in the messages are relative to the data directory, so the expected text does
        // not depend on where the temporary directory lies.
        EXPECT_EQ(r.err, "tidewatch currents: " + c.message + "\n");
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace tw
