// predict --sun, --moon and --mark: the events join the list in time order in every format, the
// tides stay as they were, the mark's crossings lie on the curve of --levels, and bad marks are
// refused.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/file_text.h"

namespace tw::test {
namespace {

// The tests that add no --days to this take predict's own default period, which the level count
// further down shows to be one day.
const std::vector<std::string> GOLDEN_GATE = {"--name", "fort point", "--start", "2027-07-15"};

// Takes a by value and appends to the copy, so shared lists such as GOLDEN_GATE stay unchanged.
// The options of b come last.
std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a function
// that returns one. After a failed run the test goes on with whatever rows the output holds.
std::vector<CsvRow> rowsOf(const std::vector<std::string>& options) {
    const ChildResult r = predict(with(options, {"--format", "csv"}));
    EXPECT_EQ(r.status, 0) << r.err;
    return csvRows(r.out);
}

// Order and duplicates are kept, so comparing two filtered lists also catches an event that moved
// or came twice.
std::vector<CsvRow> ofTypes(const std::vector<CsvRow>& rows, const std::set<std::string>& types) {
    std::vector<CsvRow> out;
    for (const CsvRow& row : rows)
        if (types.count(row.at("type"))) out.push_back(row);
    return out;
}

const std::set<std::string> TIDES = {"high", "low"};
const std::set<std::string> SKY = {"sunrise",  "sunset",        "moonrise",  "moonset",
                                   "new_moon", "first_quarter", "full_moon", "last_quarter"};
const std::set<std::string> MARKS = {"mark_rising", "mark_falling"};

// Everything but the tides and levels, for tests that compare only the added events.
std::set<std::string> skyAndMarks() {
    std::set<std::string> all = SKY;
    all.insert(MARKS.begin(), MARKS.end());
    return all;
}

TEST(SunMoonMark, EventsJoinTheListInTimeOrderAndTheTidesStay) {
    const std::vector<std::string> week = with(GOLDEN_GATE, {"--days", "30"});
    const std::vector<CsvRow> plain = rowsOf(week);
    const std::vector<CsvRow> all = rowsOf(with(week, {"--sun", "--moon", "--mark", "3"}));
    // Whole rows are compared, so an added option that shifted a tide's time, changed its height
    // or dropped it would fail here.
    EXPECT_EQ(ofTypes(all, TIDES), plain);
    std::map<std::string, int> count;
    std::optional<IsoTime> previous;
    for (const CsvRow& row : all) {
        ++count[row.at("type")];
        const std::optional<IsoTime> t = parseIsoTime(row.at("time"));
        ASSERT_TRUE(t) << row.at("time");
        // Equal times are allowed: times are whole minutes, and a tide and a sunset may share one.
        if (previous) {
            EXPECT_LE(previous->instant, t->instant) << row.at("time");
        }
        previous = t;
        // The sun and moon have no water level, so their height must be an empty field, not 0.
        if (SKY.count(row.at("type"))) {
            EXPECT_EQ(row.at("height"), "") << row.at("type");
        }
        if (MARKS.count(row.at("type"))) {
            EXPECT_EQ(row.at("height"), "3.00");
        }
    }
    // A type that never came up is created by count[] as 0 and fails here like a wrong number.
    EXPECT_EQ(count["sunrise"], 30);
    EXPECT_EQ(count["sunset"], 30);
    // The moon rises about 50 minutes later each day: one day of the 30 goes without.
    EXPECT_GE(count["moonrise"], 28);
    EXPECT_GE(count["moonset"], 28);
    // The time from one new moon to the next stays below 30 days, so each phase falls at least
    // once in the period.
    for (const char* phase : {"new_moon", "first_quarter", "full_moon", "last_quarter"})
        EXPECT_GE(count[phase], 1) << phase;
    // A loose lower bound: on some days a high water stays under 3 ft or a low water stays over
    // it, and that tide gives no crossing.
    EXPECT_GT(count["mark_rising"], 20);
    // Crossings of a continuous curve alternate between rising and falling. The counts can differ
    // only by the one left over when the period starts on one side of the mark and ends on the
    // other.
    EXPECT_EQ(std::abs(count["mark_rising"] - count["mark_falling"]) <= 1, true);
}

TEST(SunMoonMark, JsonAndCalendarCarryThem) {
    const std::vector<std::string> options = with(GOLDEN_GATE, {"--days", "30", "--sun", "--moon"});
    const ChildResult json = predict(with(options, {"--format", "json"}));
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    std::map<std::string, int> types;
    for (const auto& e : doc["stations"][0]["events"]) {
        types[e["type"].get<std::string>()]++;
        // JSON says null where csv leaves the field empty.
        if (SKY.count(e["type"].get<std::string>())) {
            EXPECT_TRUE(e["height"].is_null());
        }
    }
    EXPECT_EQ(types["sunrise"], 30);

    const ChildResult ics = predict(with(options, {"--format", "ics"}));
    ASSERT_EQ(ics.status, 0) << ics.err;
    // The parsed tree belongs to the test and is freed below. Only EXPECT checks stand between, so
    // a failed one still reaches the free.
    icalcomponent* calendar = icalparser_parse_string(ics.out.c_str());
    ASSERT_NE(calendar, nullptr);
    int phases = 0, sunrises = 0;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const std::string summary = icalcomponent_get_summary(e);
        // rfind with position 0 can match only at the start, which makes it a prefix test: text
        // after the event's name does not matter.
        if (summary.rfind("Sunrise", 0) == 0) ++sunrises;
        for (const char* p : {"New moon", "First quarter", "Full moon", "Last quarter"})
            if (summary.rfind(p, 0) == 0) {
                ++phases;
                // An instant: a start and nothing that lasts.
                EXPECT_EQ(icalcomponent_get_first_property(e, ICAL_DTEND_PROPERTY), nullptr);
                EXPECT_EQ(icalcomponent_get_first_property(e, ICAL_DURATION_PROPERTY), nullptr);
            }
    }
    icalcomponent_free(calendar);
    EXPECT_EQ(sunrises, 30);
    EXPECT_GE(phases, 4);
}

// At each crossing the level of --levels 1m is within half a minute's rise or fall of the
// mark, plus 0.05 ft for the hundredths it is printed to.
void expectCrossingsOnTheCurve(const std::vector<std::string>& station, double mark) {
    const std::vector<std::string> period = with(station, {"--days", "3"});
    // to_string writes 3.0 as "3.000000", so this also passes a mark with trailing zeros.
    const std::vector<CsvRow> marks =
        ofTypes(rowsOf(with(period, {"--mark", std::to_string(mark)})), MARKS);
    // Keyed by instant, not by printed local time, so a mark and a level meet whatever offset each
    // was printed with.
    std::map<date::sys_time<std::chrono::minutes>, double> level;
    // Empty heights are skipped because std::stod throws on an empty string.
    for (const CsvRow& row : rowsOf(with(period, {"--levels", "1m"})))
        if (row.at("type") == "level" && !row.at("height").empty())
            level[parseIsoTime(row.at("time"))->instant] = std::stod(row.at("height"));
    // Without this, a run that found no crossings would pass the loop below unchecked.
    ASSERT_GE(marks.size(), 4u);
    for (const CsvRow& row : marks) {
        const auto t = parseIsoTime(row.at("time"))->instant;
        // level[] below would insert 0.0 for a minute that is not there, so all three are checked
        // first. The mark must therefore not be crossed at the very edge of the period, where one
        // neighbour is missing.
        ASSERT_TRUE(level.count(t) && level.count(t - std::chrono::minutes(1)) &&
                    level.count(t + std::chrono::minutes(1)))
            << row.at("time");
        // The steeper of the two minutes around the crossing. If the water moves 0.04 ft in one
        // and 0.03 ft in the other, the allowance is 0.04 / 2 + 0.05 = 0.07 ft.
        const double change = std::max(std::fabs(level[t + std::chrono::minutes(1)] - level[t]),
                                       std::fabs(level[t] - level[t - std::chrono::minutes(1)]));
        EXPECT_LE(std::fabs(level[t] - mark), change / 2 + 0.05) << row.at("time");
        // Rising through the mark: below it a minute before, above it a minute after.
        const bool rising = row.at("type") == "mark_rising";
        // Equal levels on both sides count as not rising, so at a rising crossing the water must
        // gain at least a printed hundredth over these two minutes.
        EXPECT_EQ(level[t + std::chrono::minutes(1)] > level[t - std::chrono::minutes(1)], rising);
    }
}

// A failed ASSERT in the helper returns from the helper alone, so the second station is still
// checked.
TEST(SunMoonMark, CrossingsLieOnTheCurveOfLevels) {
    expectCrossingsOnTheCurve(GOLDEN_GATE, 3.0);  // the harmonic sum
    expectCrossingsOnTheCurve({"--name", "alameda point", "--start", "2027-07-15"}, 3.0);
}

TEST(SunMoonMark, AMarkTheWaterNeverReaches) {
    const ChildResult text = predict(with(GOLDEN_GATE, {"--mark", "12"}));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Mark 12.00 ft above MLLW: the water does not reach it in the period"),
              std::string::npos)
        << text.out;
    EXPECT_TRUE(ofTypes(rowsOf(with(GOLDEN_GATE, {"--mark", "12"})), MARKS).empty());
    // The opposite case: a mark below every low water is not crossed either, but the text has to
    // say that the water is above it, not that it falls short.
    const ChildResult below = predict(with(GOLDEN_GATE, {"--mark", "-5"}));
    EXPECT_NE(below.out.find("the water stays above it throughout the period"), std::string::npos);
}

TEST(SunMoonMark, AMarkInMetres) {
    // 0.9144 m is exactly 3 ft (3 x 0.3048), so both runs cross the same level and must give the
    // same minutes. Only the printed height differs: 0.91.
    const std::vector<CsvRow> metres =
        ofTypes(rowsOf(with(GOLDEN_GATE, {"--units", "m", "--mark", "0.9144m"})), MARKS);
    const std::vector<CsvRow> feet = ofTypes(rowsOf(with(GOLDEN_GATE, {"--mark", "3"})), MARKS);
    // Must stop the test on a mismatch, since the loop indexes both lists by the length of one.
    ASSERT_EQ(metres.size(), feet.size());
    for (size_t i = 0; i < feet.size(); ++i) {
        EXPECT_EQ(metres[i].at("time"), feet[i].at("time"));
        EXPECT_EQ(metres[i].at("height"), "0.91");
    }
}

TEST(SunMoonMark, BadInputIsOneLineAndStatusTwo) {
    // Each case is added to a request that is otherwise valid, so the refusal comes from the case
    // itself. "1e3" and "nan" are there because the standard number parsers accept them.
    const std::vector<std::vector<std::string>> cases = {
        {"--mark", "abc"},
        {"--units", "ft", "--mark", "3m"},  // metres while heights are asked in feet
        {"--mark", "1e3"},
        {"--mark", ""},
        {"--mark", "nan"},
        {"--format", "table", "--sun"},
        {"--format", "table", "--mark", "3"},
    };
    for (const auto& c : cases) {
        const ChildResult r = predict(with(GOLDEN_GATE, c));
        EXPECT_EQ(r.status, 2) << c.back();
        EXPECT_EQ(r.out, "") << c.back();
        // Exactly one newline: a message is required, and usage text after it would fail.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Unknown height differences: no curve to cross.
    const ChildResult unknown = predict({"--name", "rough point", "--mark", "3"});
    EXPECT_EQ(unknown.status, 2) << unknown.out;
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;
}

// --levels with --sun and --moon: the levels are a list of events like the others, so the
// sun and moon times join them.
TEST(SunMoonMark, WithLevelsTheTimesJoinTheLevels) {
    const std::vector<CsvRow> rows =
        rowsOf(with(GOLDEN_GATE, {"--levels", "1h", "--sun", "--moon", "--mark", "3"}));
    std::map<std::string, int> count;
    for (const CsvRow& row : rows) ++count[row.at("type")];
    // One day at 1h is 00:00 to 23:00; the midnight that ends the period would make it 25.
    // Moonrise and moonset are not counted, as a single day may lack either.
    EXPECT_EQ(count["level"], 24);
    EXPECT_EQ(count["sunrise"], 1);
    EXPECT_EQ(count["sunset"], 1);
    EXPECT_GE(count["mark_rising"], 1);
}

// A period cut into engine runs at the first of each month gives the same times as two calls.
TEST(SunMoonMark, LongPeriodsJoinWithoutLossOrDoubles) {
    const std::vector<std::string> sky = {"--name", "sydney cove", "--sun",
                                          "--moon", "--mark",      "1"};
    // 61 days are the 31 of March and the 30 of April, so the two shorter runs below meet exactly
    // at the month's join.
    const std::vector<CsvRow> both =
        ofTypes(rowsOf(with(sky, {"--start", "2027-03-01", "--days", "61"})), skyAndMarks());
    std::vector<CsvRow> parts =
        ofTypes(rowsOf(with(sky, {"--start", "2027-03-01", "--days", "31"})), skyAndMarks());
    const std::vector<CsvRow> april =
        ofTypes(rowsOf(with(sky, {"--start", "2027-04-01", "--days", "30"})), skyAndMarks());
    parts.insert(parts.end(), april.begin(), april.end());
    // April is appended after March without sorting, so equality also proves the order. An event
    // lost, doubled or moved by a minute at the join would show.
    EXPECT_EQ(both, parts);
}

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Polar day and the days without moonrise or moonset are told once in text, and the
// structured outputs leave them out.
TEST(SunMoonMark, DaysWithoutRiseOrSetAreToldOnceInText) {
    const std::vector<std::string> hammerfest = {"--station-id", "kartverket/HFT", "--start",
                                                 "2027-06-01",   "--days",         "30",
                                                 "--sun",        "--moon"};
    const std::string bundled = TIDEWATCH_SOURCE_DIR "/data";
    const ChildResult text = predict(hammerfest, bundled);
    ASSERT_EQ(text.status, 0) << text.err;
    // One line has to cover all thirty days; a line for each day would not contain this range.
    EXPECT_EQ(occurrences(text.out, "2027-06-01 to 2027-06-30  the sun does not set (polar day)"),
              1u)
        << text.out;
    EXPECT_GE(occurrences(text.out, "no moonrise"), 1u);
    EXPECT_GE(occurrences(text.out, "no moonset"), 1u);
    const ChildResult csv = predict(with(hammerfest, {"--format", "csv"}), bundled);
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The polar day leaves no sun rows at all, not rows with an empty time.
    for (const CsvRow& row : csvRows(csv.out)) {
        EXPECT_NE(row.at("type"), "sunrise");
        EXPECT_NE(row.at("type"), "sunset");
    }
    // The notes belong to the text format; in csv they would be lines that are not events.
    EXPECT_EQ(csv.out.find("polar"), std::string::npos);
    EXPECT_EQ(csv.out.find("no moon"), std::string::npos);

    const ChildResult sydney =
        predict({"--name", "sydney cove", "--start", "2027-03-01", "--days", "31", "--moon"});
    ASSERT_EQ(sydney.status, 0) << sydney.err;
    // A lunar day is 24 h 50 min: a month has one or two days without each.
    EXPECT_GE(occurrences(sydney.out, "no moonrise"), 1u) << sydney.out;
    EXPECT_LE(occurrences(sydney.out, "no moonrise"), 2u) << sydney.out;
    EXPECT_GE(occurrences(sydney.out, "no moonset"), 1u) << sydney.out;
    EXPECT_LE(occurrences(sydney.out, "no moonset"), 2u) << sydney.out;
}

// Stations on worker threads share one almanac: what they print is what one thread prints.
TEST(SunMoonMark, ThreadsPrintWhatOneThreadPrints) {
    const std::vector<std::string> stations = {
        "--subregion", "44",    "--station", "1,2,4,5,6", "--start", "2027-03-01", "--days",
        "31",          "--sun", "--moon",    "--mark",    "1",       "--units",    "ft"};
    for (const char* format : {"text", "csv", "json", "ics"}) {
        // Five stations with five jobs against one, so the output order must not depend on which
        // station finishes first.
        const ChildResult one = predict(with(stations, {"--format", format, "--jobs", "1"}));
        const ChildResult many = predict(with(stations, {"--format", format, "--jobs", "5"}));
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(many.status, 0) << many.err;
        // A calendar carries the moment it was made.
        EXPECT_EQ(withoutStamps(one.out), withoutStamps(many.out)) << format;
    }
}

// The README shows the start of this week; it is what the program prints.
TEST(SunMoonMark, TheReadmeExampleIsTheProgramsOutput) {
    const std::string readme = readFile(TIDEWATCH_SOURCE_DIR "/README.md");
    // The lead runs through the opening fence, so the sample starts right after it with the
    // program's first character.
    const std::string lead =
        "Started on 2027-07-15 (`--start 2027-07-15`), the week begins:\n\n```\n";
    const size_t from = readme.find(lead);
    ASSERT_NE(from, std::string::npos);
    const size_t begin = from + lead.size();
    // The sample ends before the "..." that stands for the rest of the week. If that marker were
    // gone, the rest of the README would be taken and the comparison would fail.
    const std::string shown = readme.substr(begin, readme.find("...\n```", begin) - begin);
    const ChildResult r = predict({"--name", "golden gate", "--days", "7", "--sun", "--moon",
                                   "--mark", "3", "--start", "2027-07-15"},
                                  TIDEWATCH_SOURCE_DIR "/data");
    ASSERT_EQ(r.status, 0) << r.err;
    // Only as much output as the README shows is compared, byte for byte, so a change to the text
    // format or to the data for this week needs the README changed with it.
    EXPECT_EQ(r.out.substr(0, shown.size()), shown);
}

}  // namespace
}  // namespace tw::test
