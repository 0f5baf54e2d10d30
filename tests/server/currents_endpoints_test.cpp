// The current stations over HTTP on the bundled data: /api/v1/currents, the stations search
// with currents=1 and the current now are the bytes of the commands, and their refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/command_runs.h"
#include "support/csv_rows.h"
#include "support/http_client.h"
#include "support/server_process.h"

namespace tw::test {
namespace {

using Json = nlohmann::json;

// The tests share a single server, held in a static pointer, because starting a process for each
// test would be slow. A test asks for the port first and stops with the server's own error text
// when it is 0, so a failed start is not mistaken for a row of wrong answers.
class CurrentsEndpoints : public ::testing::Test {
  protected:
    // The server reads BUNDLED_DATA, the same data that the first test hands to the command with
    // --data. Bytes can only be compared when both sides answer from the same stations.
    static void SetUpTestSuite() { server_ = new ServerProcess({}, BUNDLED_DATA); }
    static void TearDownTestSuite() {
        // Deleting the object comes before clearing the pointer, so that nothing of the old server
        // is left to be used if the suite is set up again.
        delete server_;
        server_ = nullptr;
    }
    static uint16_t port() { return server_->port(); }
    static ServerProcess* server_;
};
// A static member needs this definition outside the class; it stays null until SetUpTestSuite
// runs.
ServerProcess* CurrentsEndpoints::server_ = nullptr;

// A row pairs a URL with the command line that means the same, and the reply's body must equal the
// command's standard output byte for byte. The defaults differ: a URL without a format answers in
// JSON, so its row gives the command --format json, while the row with format=text leaves the
// command's format out. The plus in golden+gate is a space, hence the single argument "golden
// gate".
TEST_F(CurrentsEndpoints, AnswersAreTheBytesOfTheCommandsWithTheSameOptions) {
    ASSERT_NE(port(), 0) << server_->err();
    const struct {
        const char* target;
        const char* command;
        std::vector<std::string> options;
    } cases[] = {
        {"/api/v1/currents?station=noaa/SFB1202&start=2027-07-15&days=2",
         "currents",
         {"--station-id", "noaa/SFB1202", "--start", "2027-07-15", "--days", "2", "--format",
          "json"}},
        {"/api/v1/currents?station=noaa/SFB1202&start=2027-07-15T06:00&hours=12&units=cm/s&"
         "speeds=1h&format=csv&time=utc",
         "currents",
         {"--station-id", "noaa/SFB1202", "--start", "2027-07-15T06:00", "--hours", "12", "--units",
          "cm/s", "--speeds", "1h", "--format", "csv", "--time", "utc"}},
        {"/api/v1/currents?station=noaa/SFB1202&start=2027-07-15&sun=1&moon=1&format=text",
         "currents",
         {"--station-id", "noaa/SFB1202", "--start", "2027-07-15", "--sun", "--moon"}},
        {"/api/v1/stations?currents=1&near=37.82,-122.47&limit=5",
         "stations",
         {"--currents", "--near", "37.82,-122.47", "--limit", "5", "--format", "json"}},
        {"/api/v1/stations?currents=1&q=golden+gate&format=csv",
         "stations",
         {"--currents", "--search", "golden gate", "--format", "csv"}},
        {"/api/v1/now?station=noaa/SFB1202&at=2027-07-15T12:00&units=m/s&sun=1",
         "now",
         {"--station-id", "noaa/SFB1202", "--at", "2027-07-15T12:00", "--units", "m/s", "--sun",
          "--format", "json"}},
    };
    for (const auto& c : cases) {
        const HttpReply r = httpGet(port(), c.target);
        // The command's name has to come first, then the data it shares with the server, then the
        // row's own options.
        std::vector<std::string> args = {c.command, "--data", BUNDLED_DATA};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ChildResult p = runTidewatch(args);
        // A failed command ends the test, as its output would be no measure for the reply.
        ASSERT_EQ(p.status, 0) << c.target << "\n" << p.err;
        EXPECT_EQ(r.status, 200) << c.target << "\n" << r.body;
        EXPECT_EQ(r.body, p.out) << c.target;
    }
}

// NOAA's currents_predictions: max_slack is the command's slacks and maxima (not its minima),
// english knots and metric cm/s, each object with NOAA's keys; an interval gives speeds.
TEST_F(CurrentsEndpoints, NoaasCurrentsShapeHoldsTheCommandsSlacksAndMaxima) {
    ASSERT_NE(port(), 0) << server_->err();
    // The text ends in "units=" so that the two requests below differ only in the word added to
    // it.
    const std::string query =
        "/api/prod/datagetter?product=currents_predictions&station=SFB1202&begin_date=20270715&"
        "end_date=20270716&time_zone=lst_ldt&interval=MAX_SLACK&format=json&units=";
    // With these last two arguments a body that is not JSON gives a discarded value instead of an
    // exception. The ASSERT on contains then fails and prints what came.
    const Json knots = Json::parse(httpGet(port(), query + "english").body, nullptr, false);
    const Json metric = Json::parse(httpGet(port(), query + "metric").body, nullptr, false);
    ASSERT_TRUE(knots.contains("current_predictions")) << knots.dump();
    const Json& cp = knots["current_predictions"]["cp"];
    const ChildResult run = currents({"--station-id", "noaa/SFB1202", "--start", "2027-07-15",
                                      "--days", "2", "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<CsvRow> rows;
    // rfind with position 0 looks only at the start of the text, so this drops the rows whose type
    // begins with "min_" and keeps the slacks and maxima in their order.
    for (const CsvRow& row : csvRows(run.out))
        if (row.at("type").rfind("min_", 0) != 0) rows.push_back(row);
    // The loop reads the three lists by one index, so their lengths must agree before it starts.
    ASSERT_EQ(cp.size(), rows.size());
    ASSERT_EQ(metric["current_predictions"]["cp"].size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const Json& e = cp[i];
        for (const char* key :
             {"Time", "Velocity_Major", "meanFloodDir", "meanEbbDir", "Bin", "Depth", "Type"})
            EXPECT_TRUE(e.contains(key)) << key << " " << e.dump();
        const std::string t = e["Time"];
        // NOAA's time has a space where the command's has a T: "2027-07-15 06:12" is rebuilt as
        // "2027-07-15T06:12". The first 16 characters of the CSV time end at the minutes, which
        // leaves out whatever follows them.
        EXPECT_EQ(t.substr(0, 10) + "T" + t.substr(11), rows[i].at("time").substr(0, 16));
        const std::string type = rows[i].at("type");
        // The command may have several types that begin with "slack", and all become "slack" here.
        // Of the rest, max_flood is "flood" and whatever remains must be "ebb".
        EXPECT_EQ(e["Type"], type.rfind("slack", 0) == 0 ? "slack"
                             : type == "max_flood"       ? "flood"
                                                         : "ebb")
            << t;
        EXPECT_NEAR(e["Velocity_Major"].get<double>(), std::stod(rows[i].at("speed")), 1e-9) << t;
        // A knot is 1852 m an hour, or 185200 cm in 3600 s, which is 1852/36 = 51.44 cm/s; 2 kn is
        // thus 102.9 cm/s. The tolerance leaves room for rounding, as 0.01 kn is already 0.51
        // cm/s.
        EXPECT_NEAR(metric["current_predictions"]["cp"][i]["Velocity_Major"].get<double>(),
                    e["Velocity_Major"].get<double>() * 1852.0 / 36.0, 0.6)
            << t;
        // The direction is compared as a JSON number, so the text "56" would fail.
        EXPECT_EQ(e["meanFloodDir"], 56);
    }
    // The same begin and end date means that one whole day, 24 marks an hour apart. Zone, units
    // and format are left out, so this also covers their defaults.
    const Json hourly =
        Json::parse(httpGet(port(),
                            "/api/prod/datagetter?product=currents_predictions&station=SFB1202&"
                            "begin_date=20270715&end_date=20270715&interval=h")
                        .body,
                    nullptr, false);
    ASSERT_EQ(hourly["current_predictions"]["cp"].size(), 24u) << hourly.dump();
    // An hourly entry is a speed at a set time and not a slack or maximum, so it has no Type.
    EXPECT_FALSE(hourly["current_predictions"]["cp"][0].contains("Type"));
    const struct {
        const char* query;
        const char* message;
    } bad[] = {
        {"station=SFB1202&date=today&interval=hilo", "currents_predictions take max_slack"},
        {"station=9414290&date=today", "is a tide station"},
        {"station=SFB1202&date=today&datum=MLLW", "datum is for water levels"},
        {"station=SFB1202&date=today&bin=x", "must be a bin's number"},
    };
    // Only a part of the message is looked for, which leaves the rest of its wording free to
    // change.
    for (const auto& c : bad) {
        const Json answer = Json::parse(
            httpGet(port(),
                    std::string("/api/prod/datagetter?product=currents_predictions&") + c.query)
                .body,
            nullptr, false);
        ASSERT_TRUE(answer.contains("error")) << c.query << "\n" << answer.dump();
        EXPECT_NE(answer["error"]["message"].get<std::string>().find(c.message), std::string::npos)
            << answer.dump();
    }
}

// A parameter that is missing, malformed or in conflict with another gets 400, and a station that
// cannot be found among the current stations gets 404. That includes noaa/9414290, which exists
// but is a tide station, so its message says so.
TEST_F(CurrentsEndpoints, BadRequestsGetTheirStatusAndTheCommandLinesWords) {
    ASSERT_NE(port(), 0) << server_->err();
    const struct {
        const char* target;
        int status;
        const char* error;
    } cases[] = {
        {"/api/v1/currents?start=2027-07-15", 400, "give station=ID"},
        {"/api/v1/currents?station=noaa/SFB1202&units=ft", 400,
         "units: must be kn, cm/s or m/s, not 'ft'"},
        {"/api/v1/currents?station=noaa/SFB1202&speeds=10m&format=ics", 400,
         "speeds has no calendar form"},
        {"/api/v1/currents?station=noaa/SFB1202&days=2&end=2027-08-01", 400,
         "give days or end, not both"},
        {"/api/v1/currents?station=noaa/SFB1202&days=400", 400, "days: must be a number"},
        {"/api/v1/currents?station=noaa/SFB1202,noaa/SFB1203", 400, "one station a request"},
        {"/api/v1/currents?station=noaa/9414290", 404, "is a tide station"},
        {"/api/v1/currents?station=noaa/NOPE1", 404, "NOPE1"},
        {"/api/v1/now?station=noaa/SFB1202&units=ft", 400, "units: must be kn, cm/s or m/s"},
        {"/api/v1/stations?currents=1&subregion=44", 400, "have no subregions"},
    };
    for (const auto& c : cases) {
        const HttpReply r = httpGet(port(), c.target);
        EXPECT_EQ(r.status, c.status) << c.target << "\n" << r.body;
        const Json body = Json::parse(r.body, nullptr, false);
        // Here "error" holds the message itself, unlike the datagetter's error, which is an object
        // with a "message" inside. The ASSERT must come first, since the next line reads the key
        // from a const object.
        ASSERT_TRUE(body.is_object() && body.contains("error")) << c.target << "\n" << r.body;
        EXPECT_NE(body["error"].get<std::string>().find(c.error), std::string::npos)
            << c.target << "\n"
            << r.body;
    }
}

}  // namespace
}  // namespace tw::test
