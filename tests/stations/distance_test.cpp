// How far the station chosen near a position is: said when it is far, limited with --within,
// and positions out of range named as such.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/command_runs.h"
#include "support/csv_rows.h"

namespace tw::test {
namespace {

TEST(StationDistance, AFarNearestStationIsSaidAndWithinLimitsIt) {
    // The fixture's stations are in California, Florida, Australia, the Indian Ocean and the
    // Baltic: none within 50 km of the middle of the Pacific.
    const ChildResult far = predict({"--near", "10,-150", "--start", "2027-07-15"});
    ASSERT_EQ(far.status, 0) << far.err;
    EXPECT_NE(far.out.find("Note: no station lies within 50 km of that position"),
              std::string::npos)
        << far.out;
    // One line end means one line: the remark about the distance goes to standard error once, and
    // the run still succeeds.
    EXPECT_EQ(std::count(far.err.begin(), far.err.end(), '\n'), 1) << far.err;
    // Searching backwards from position 0 can match just at the start, so this tests how the text
    // begins.
    EXPECT_EQ(far.err.rfind("tidewatch predict: the nearest station, ", 0), 0u) << far.err;
    EXPECT_NE(far.err.find(" km from 10.0000 N, 150.0000 W"), std::string::npos) << far.err;

    // No two points on the Earth are much more than 20,000 km apart, so this limit lets the same
    // far station through. Having named a limit, the user is not told again that the station is
    // far.
    const ChildResult allowed =
        predict({"--near", "10,-150", "--within", "20000", "--start", "2027-07-15"});
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    EXPECT_EQ(allowed.err, "");
    // A position near the Golden Gate has a station close by, and neither stream may mention
    // distance.
    const ChildResult close = predict({"--near", "37.81,-122.47", "--start", "2027-07-15"});
    EXPECT_EQ(close.err, "");
    EXPECT_EQ(close.out.find("Note:"), std::string::npos);

    // The same position with a limit that no station meets is an error with status 2, not a result
    // with a remark. The message still tells of the nearest station, so that the user can judge a
    // better limit.
    const ChildResult refused =
        predict({"--near", "10,-150", "--within", "100", "--start", "2027-07-15"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("no station lies within 100.0 km of 10.0000 N, 150.0000 W; the "
                               "nearest, "),
              std::string::npos)
        << refused.err;
    // The now command has to apply the limit as well.
    EXPECT_NE(now({"--near", "10,-150", "--within", "100"}).err.find("no station lies within"),
              std::string::npos);
}

TEST(StationDistance, StationsWithinAreTheNearOnesOnly) {
    const ChildResult r =
        stations({"--near", "37.81,-122.47", "--within", "30", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<CsvRow> rows = csvRows(r.out);
    // Without this, an empty listing would pass the loop below without checking a single distance.
    ASSERT_FALSE(rows.empty());
    for (const CsvRow& row : rows)
        EXPECT_LE(std::stod(row.at("distance_km")), 30.0) << row.at("name");
    // An upper bound on the count, beside the check of each distance.
    EXPECT_LT(rows.size(), 6u);
    EXPECT_EQ(stations({"--near", "10,-150", "--within", "100"}).status, 2);
}

TEST(StationDistance, BadPositionsAndDistancesAreNamed) {
    // Each text is a part of the message, not the whole. A W makes the longitude negative, so 190W
    // is reported as -190.00, and a latitude is refused whether or not it has its letter. A limit
    // has to be above zero, so 0 is refused like -5.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--near", "95,0"}, "has the latitude 95.00: latitudes run from -90 (90S) to 90 (90N)"},
        {{"--near", "95N,0"}, "has the latitude 95.00"},
        {{"--near", "0,190"}, "has the longitude 190.00: longitudes run from -180"},
        {{"--near", "0,190W"}, "has the longitude -190.00"},
        {{"--near", "north"}, "is not a position LAT,LON"},
        {{"--near", "0,0", "--within", "0"}, "must be a distance in km"},
        {{"--near", "0,0", "--within", "-5"}, "must be a distance in km"},
        {{"--near", "0,0", "--within", "far"}, "must be a distance in km"},
        {{"--name", "golden", "--within", "5"}, "--within goes with --near"},
    };
    for (const auto& c : cases) {
        const ChildResult r = predict(c.args);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The stations command has the same rule, and here no name is given at all.
    EXPECT_NE(stations({"--within", "5"}).err.find("--within goes with --near"), std::string::npos);
}

}  // namespace
}  // namespace tw::test
