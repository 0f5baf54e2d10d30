// The current stations over HTTP on the bundled data: /api/v1/currents, the stations search
// with currents=1 and the current now are the bytes of the commands, and their refusals.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/command_runs.h"
#include "support/http_client.h"
#include "support/server_process.h"

namespace tw::test {
namespace {

using Json = nlohmann::json;

class CurrentsEndpoints : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { server_ = new ServerProcess({}, BUNDLED_DATA); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    static uint16_t port() { return server_->port(); }
    static ServerProcess* server_;
};
ServerProcess* CurrentsEndpoints::server_ = nullptr;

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
        std::vector<std::string> args = {c.command, "--data", BUNDLED_DATA};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ChildResult p = runTidewatch(args);
        ASSERT_EQ(p.status, 0) << c.target << "\n" << p.err;
        EXPECT_EQ(r.status, 200) << c.target << "\n" << r.body;
        EXPECT_EQ(r.body, p.out) << c.target;
    }
}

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
        ASSERT_TRUE(body.is_object() && body.contains("error")) << c.target << "\n" << r.body;
        EXPECT_NE(body["error"].get<std::string>().find(c.error), std::string::npos)
            << c.target << "\n"
            << r.body;
    }
}

}  // namespace
}  // namespace tw::test
