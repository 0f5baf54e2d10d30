// `tidewatch now`: the level of the same minute as --levels gives it, the direction the next
// turn gives, and the highs, lows, rises and sets on either side as predict lists them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {
namespace {

using nlohmann::json;

// The arguments are taken by value so the format option can be appended after the caller's own. A
// wrong status is only EXPECTed, since a fatal gtest assertion cannot stand in a function that
// returns a value; output that is not JSON, or lacks "stations", then throws and fails the test.
json nowJson(std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "json"});
    const ChildResult r = now(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return json::parse(r.out).at("stations");
}

// predict's events of the days around a moment, in time order.
std::vector<CsvRow> eventsAround(const std::string& slot, const std::string& day,
                                 std::vector<std::string> more = {}) {
    // Eight days are listed from the given day, so a caller starts a few days early to have turns
    // on both sides of its moment: from 2027-07-12 the list runs through 2027-07-19.
    std::vector<std::string> args = {"--subregion", "44",     "--station", slot,       "--start",
                                     day,           "--days", "8",         "--format", "csv"};
    args.insert(args.end(), more.begin(), more.end());
    const ChildResult r = predict(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return csvRows(r.out);
}

TEST(NowCommand, TheLevelIsPredictsLevelOfThatMinuteAndTheTurnsAreItsNeighbours) {
    // A reference station and a subordinate one, at moments either side of turns.
    for (const char* slot : {"1", "2"}) {
        for (const char* at :
             {"2027-07-15T00:00", "2027-07-15T06:13", "2027-07-16T13:59", "2027-07-17T21:30"}) {
            const std::string label = std::string("station ") + slot + " at " + at;
            const json s = nowJson({"--subregion", "44", "--station", slot, "--at", at})[0];
            // One hour at a one-hour step yields a single row, the starting minute itself. The
            // size is asserted before levels[0] is read.
            const ChildResult level =
                predict({"--subregion", "44", "--station", slot, "--start", at, "--hours", "1",
                         "--levels", "1h", "--format", "csv"});
            ASSERT_EQ(level.status, 0) << level.err;
            const std::vector<CsvRow> levels = csvRows(level.out);
            ASSERT_EQ(levels.size(), 1u) << label;
            EXPECT_EQ(s.at("time"), levels[0].at("time")) << label;
            // dump() gives the JSON number as text, so this compares digits and not rounded
            // values: a CSV height of 4.50 would not match a JSON 4.5.
            EXPECT_EQ(s.at("level").at("height").dump(), levels[0].at("height")) << label;
            EXPECT_EQ(s.at("level").at("source"),
                      std::string(slot) == "1" ? "harmonic_sum" : "high_low_curve");

            const std::vector<CsvRow> around = eventsAround(slot, "2027-07-12");
            const std::string& time = s.at("time");
            std::optional<CsvRow> previousHigh, previousLow, nextHigh, nextLow;
            // The events come in time order, so the previous turn is overwritten until the last
            // one at or before the moment remains, while the next turn is set only once. With
            // highs at 01:00, 13:00 and 23:00 and a moment of 13:59, previous ends as 13:00 and
            // next as 23:00. Times compare as strings, which works while they share one format and
            // offset. Any type but "high" counts as a low, so no sun or moon option may be passed
            // here.
            for (const CsvRow& e : around) {
                const bool high = e.at("type") == "high";
                if (e.at("time") <= time)
                    (high ? previousHigh : previousLow) = e;
                else if (!(high ? nextHigh : nextLow))
                    (high ? nextHigh : nextLow) = e;
            }
            ASSERT_TRUE(previousHigh && previousLow && nextHigh && nextLow) << label;
            EXPECT_EQ(s.at("previous").at("high").at("time"), previousHigh->at("time")) << label;
            EXPECT_EQ(s.at("previous").at("low").at("time"), previousLow->at("time")) << label;
            EXPECT_EQ(s.at("next").at("high").at("time"), nextHigh->at("time")) << label;
            EXPECT_EQ(s.at("next").at("low").at("time"), nextLow->at("time")) << label;
            EXPECT_EQ(s.at("next").at("high").at("height").dump(), nextHigh->at("height"));
            // Whichever turn comes first decides the direction: water on its way to a high is
            // rising.
            const bool highFirst = nextHigh->at("time") < nextLow->at("time");
            EXPECT_EQ(s.at("level").at("direction"), highFirst ? "rising" : "falling") << label;
            EXPECT_EQ(s.at("next_turn").at("type"), highFirst ? "high" : "low") << label;
            const double rate = s.at("level").at("rate_per_hour");
            // Close to a turn the rate is nearly zero and its sign says little, so 0.01 the wrong
            // way is allowed: a falling level passes with 0.004 and fails with 0.02.
            EXPECT_TRUE(highFirst ? rate >= -0.01 : rate <= 0.01) << label << " " << rate;
        }
    }
}

TEST(NowCommand, SunAndMoonAreTheirNextEventsAsPredictListsThem) {
    const json s = nowJson(
        {"--subregion", "44", "--station", "1", "--at", "2027-07-15T12:00", "--sun", "--moon"})[0];
    const std::vector<CsvRow> around = eventsAround("1", "2027-07-14", {"--sun", "--moon"});
    std::vector<std::string> expected;
    std::vector<std::string> seen;
    bool phase = false;
    for (const CsvRow& e : around) {
        const std::string& type = e.at("type");
        // The limit carries the offset that the listed times have, so the string comparison holds.
        // Events at noon exactly are already past, and tides are not sky events.
        if (e.at("time") <= "2027-07-15T12:00-07:00" || type == "high" || type == "low") continue;
        // With highs and lows gone, a type that names neither sun nor moon is taken for a phase.
        const bool isPhase =
            type.find("moon") == std::string::npos && type.find("sun") == std::string::npos;
        // The first event of each type is kept, but phases share one place whatever their names:
        // after one phase, a later one of another name is skipped too.
        if (isPhase ? phase : std::find(seen.begin(), seen.end(), type) != seen.end()) continue;
        phase = phase || isPhase;
        seen.push_back(type);
        expected.push_back(type + " " + e.at("time"));
    }
    std::vector<std::string> got;
    for (const json& e : s.at("next_sky"))
        got.push_back(e.at("type").get<std::string>() + " " + e.at("time").get<std::string>());
    EXPECT_EQ(got, expected);
    // Two empty lists would also be equal, so the count is pinned as well.
    EXPECT_EQ(got.size(), 5u);
}

// A missing level is no failure: both formats exit 0 and give the reason in its place, and the
// JSON still has the next high.
TEST(NowCommand, UnknownDifferencesGiveTheTurnsWithoutALevel) {
    const json s = nowJson({"--name", "rough point", "--at", "2027-07-15T12:00"})[0];
    EXPECT_TRUE(s.at("level").is_null());
    EXPECT_NE(s.at("level_unknown").get<std::string>().find("unknown time or height differences"),
              std::string::npos);
    EXPECT_FALSE(s.at("next").at("high").is_null());
    const ChildResult text = now({"--name", "rough point", "--at", "2027-07-15T12:00"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Level: not known: station 44/3 (Rough Point)"), std::string::npos)
        << text.out;
}

TEST(NowCommand, SeveralStationsInOrderAndBadRequestsExitTwo) {
    // The stations are asked for as 2,1 to show that the rows keep the order of the request and
    // not of the numbers. The Z makes the moment UTC, so 12:00 comes back as 05:00-07:00.
    const ChildResult csv = now(
        {"--subregion", "44", "--station", "2,1", "--at", "2027-07-15T12:00Z", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::vector<CsvRow> rows = csvRows(csv.out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("name"), "Alameda Point");
    EXPECT_EQ(rows[1].at("name"), "Golden Gate, Fort Point");
    EXPECT_EQ(rows[0].at("time"), "2027-07-15T05:00-07:00");
    const ChildResult text =
        now({"--subregion", "44", "--station", "1,2", "--at", "2027-07-15T12:00"});
    // The first mention of station 2 must directly follow a blank line. If that text is missing,
    // the right side wraps from npos to 1 and cannot equal the left, so the check still fails.
    EXPECT_EQ(text.out.find("Station 2: Alameda Point"),
              text.out.find("\n\nStation 2: Alameda Point") + 2);
    const struct {
        std::vector<std::string> args;
        const char* says;
    } bad[] = {
        {{"--name", "nowhere at all"}, "no station is named like"},
        {{"--name", "key"}, "stations match"},
        {{"--name", "golden", "--at", "2027-07-15T25:00"}, "not a date"},
        {{"--name", "golden", "--format", "ics"}, "--format"},
        {{"--at", "2027-07-15T12:00"}, "name the station one way"},
    };
    for (const auto& b : bad) {
        const ChildResult r = now(b.args);
        EXPECT_EQ(r.status, 2) << b.says;
        EXPECT_EQ(r.out, "");
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to open with the command's name.
        EXPECT_EQ(r.err.rfind("tidewatch now: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(b.says), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace tw::test
